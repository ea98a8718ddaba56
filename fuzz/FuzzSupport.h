// What every harness shares: a quiet log, and a data folder of its own
// (in memory where the machine has /dev/shm, so the saves' flushes cost
// nothing), emptied between inputs and removed at exit.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace fuzzing {

// Never destroyed, so the exit handler that removes it can still read it.
inline const std::string& DataDir() {
    static const std::string* dir = [] {
        std::error_code ignored;
        std::string pattern = std::filesystem::is_directory("/dev/shm", ignored) ? "/dev/shm/broadside-fuzz-XXXXXX"
                                                                                 : "/tmp/broadside-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        auto* path = new std::string(made ? made : "/tmp/broadside-fuzz");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(DataDir(), ignored);
        });
        return path;
    }();
    return *dir;
}

// The log stays silent (every input logs), and the data folder is ours.
inline void SetUp() {
    engine::Debug::SetEchoToStderr(false);
    engine::DataFolder::Set(DataDir());
}

inline void EmptyDataDir() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzzing
