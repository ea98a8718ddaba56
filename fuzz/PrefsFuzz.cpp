// The preference file as a launch finds it: read (or set aside), then a
// value set and read back after the next launch exactly as it was set.
#include "engine/storage/FileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::EmptyDataDir();
    engine::FileSystem::WriteTextAtomic(engine::PlayerPrefs::FilePath(), fuzzing::Text(data, size));
    engine::PlayerPrefs::Reload();
    const std::string chosen = engine::PlayerPrefs::GetString("PlayerPath");
    engine::PlayerPrefs::HasKey("NextSceneName");
    // Whatever was read is written back with one more value.
    engine::PlayerPrefs::SetString("FuzzValue", chosen + " \t");
    engine::PlayerPrefs::Reload();
    if (engine::PlayerPrefs::GetString("FuzzValue") != chosen + " \t") __builtin_trap();
    if (engine::PlayerPrefs::GetString("PlayerPath") != chosen) __builtin_trap();
    return 0;
}
