// Whole-file access with crash-safe writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileSystem {
public:
    static bool Exists(const std::string& path);
    // The whole file, or nothing when it cannot be read.
    static std::optional<std::string> ReadText(const std::string& path);
    // Writes through a temporary file in the same folder which is flushed to
    // disk and renamed over `path`: a crash leaves either the old or the new
    // file, never a torn one. Logs and returns false on failure.
    static bool WriteTextAtomic(const std::string& path, std::string_view text);
    static bool Remove(const std::string& path);
    static bool Rename(const std::string& from, const std::string& to);
    static bool CreateDirectories(const std::string& path);

    // Called after every file this program writes, renames or removes, so a
    // platform that keeps files somewhere else too (the browser's storage)
    // can copy the change there. Null for none.
    static void SetChangeListener(void (*listener)());
};

}  // namespace engine
