// Whole-file access with crash-safe writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileSystem {
public:
    static bool Exists(const std::string& path);
    // The whole file (or its first `maxBytes`), or nothing when it cannot
    // be read.
    static std::optional<std::string> ReadText(const std::string& path, std::size_t maxBytes = SIZE_MAX);
    // The size of a regular file in bytes, or nothing when there is none.
    static std::optional<std::uint64_t> Size(const std::string& path);
    // Writes through a temporary file in the same folder which is flushed to
    // disk and renamed over `path`: a crash leaves either the old or the new
    // file, never a torn one. Each write makes its own temporary
    // ("<path>.tmp-<process>-<n>", created exclusively), so two programs
    // writing the same file never share one. Logs and returns false on
    // failure.
    static bool WriteTextAtomic(const std::string& path, std::string_view text);
    // Copies `from` to `to` the same way, a piece at a time however large
    // `from` is.
    static bool CopyAtomic(const std::string& from, const std::string& to);
    // Removes the temporaries of `path` that a write killed half-way left
    // behind, those last changed more than `olderThanSeconds` ago (a younger
    // one may belong to a write that is still going on). Returns how many.
    static int RemoveLeftoverTemporaries(const std::string& path, int olderThanSeconds);
    static bool Remove(const std::string& path);
    static bool Rename(const std::string& from, const std::string& to);
    static bool CreateDirectories(const std::string& path);

    // Called after every file this program writes, renames or removes, so a
    // platform that keeps files somewhere else too (the browser's storage)
    // can copy the change there. Null for none.
    static void SetChangeListener(void (*listener)());
};

}  // namespace engine
