// The save file as the boot finds it: checked, mended from a last good copy
// or from what still reads, then read and updated as the screens do. The
// input is tried both as the save and as the last good copy of a lost save.
#include "engine/storage/FileSystem.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/SaveDefaults.h"
#include "game/data/SaveRepair.h"
#include "game/data/ShopData.h"

namespace {

void ReadAndUpdate(const std::string& path) {
    ShopData save;
    if (!save.ReadSaveByXml(path)) return;
    save.UpdateSaveByXml(path, {{"GoldCount", std::to_string(ShopData::AddGold(save.goldCount, 100))},
                                {"GetShipNumber", std::to_string(save.getShipNumber)}});
    ShopData again;
    // A save the game has just written reads again, whatever it came from.
    if (!again.ReadSaveByXml(path)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::Text(data, size);
    const std::string path = SaveDefaults::FilePath();
    SaveRepair::Reads(text);

    fuzzing::EmptyDataDir();
    engine::FileSystem::WriteTextAtomic(path, text);
    SaveRepair::EnsureReadable(path);
    ReadAndUpdate(path);

    fuzzing::EmptyDataDir();
    engine::FileSystem::WriteTextAtomic(SaveRepair::LastGoodPath(path), text);
    SaveRepair::EnsureReadable(path);
    ReadAndUpdate(path);
    return 0;
}
