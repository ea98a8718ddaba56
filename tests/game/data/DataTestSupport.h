// Shared by the data tests: a throw-away data folder and whole-file helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/FileSystem.h"

// Gives a test its own folder under /tmp, deleted with its contents when the object goes, and
// helpers that write and read whole files.
class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/broadside-data-XXXXXX";
        // mkdtemp fills in the X characters in place, so the pattern must be a writable array. On
        // failure it returns null and the path stays empty, which the destructor checks before
        // deleting.
        const char* made = ::mkdtemp(pattern);
        path_ = made ? made : "";
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

inline void WriteFile(const std::string& path, std::string_view text) {
    ASSERT_TRUE(engine::FileSystem::WriteTextAtomic(path, text)) << path;
}

// A file that cannot be read gives a marker text, so comparisons can tell it from an empty file.
inline std::string ReadFile(const std::string& path) {
    return engine::FileSystem::ReadText(path).value_or("<missing>");
}
