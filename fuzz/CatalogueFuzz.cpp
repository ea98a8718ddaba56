// The ship and enemy catalogues and the wave table, read from the same text
// and then used as the shop, the spawner and the battle set-up use them.
#include <array>

#include "fuzz/FuzzSupport.h"
#include "game/data/EnemyData.h"
#include "game/data/NumberText.h"
#include "game/data/ShopData.h"
#include "game/data/WavesData.h"

// Turns one input into three catalogues, each parsed on its own from the same text, and walks
// whatever records come out. Parsed fields go through the number helpers, and their results are
// thrown away, since the calls themselves are what is exercised. The enemy list has to be read
// before the waves, because its size is passed to the wave lookup. Only that lookup has its result
// checked.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzzing::Text(data, size));

    ShopData shop;
    shop.ReadItemByXml(text);
    for (const ShopItem& item : shop.shopItemList) {
        for (const std::string* field : {&item.Hp(), &item.MoveSpeed(), &item.Attack(), &item.AttackTime(),
                                         &item.AttackDistance(), &item.Price(), &item.CameraDistance()}) {
            if (std::optional<double> number = NumberText::ParseNumber(*field)) {
                static_cast<void>(static_cast<float>(*number));
                // Casting a double outside the range of int is undefined behaviour, so this line
                // relies on ParseNumber returning only numbers that fit.
                static_cast<void>(static_cast<int>(*number));
            }
        }
        NumberText::TwoDigitsAt(item.ModelAddress(), 19);
    }

    EnemyData enemies;
    enemies.ReadEnemyDataXml(text);
    for (const EnemyRecord& record : enemies.enemyRecordsList) {
        for (const std::string* field : {&record.Hp(), &record.AttackTime(), &record.AttackDistance(),
                                         &record.ValueGold()}) {
            if (std::optional<double> number = NumberText::ParseNumber(*field)) {
                static_cast<void>(static_cast<float>(*number));
            }
        }
        NumberText::TwoDigitsAt(record.PrefabAddress(), 17);
    }

    WavesData waves;
    waves.ReadWavesDataByXml(text);
    const int count = static_cast<int>(waves.wavesDataList.size());
    // Runs past the end on purpose: 5 waves ask for 0 to 7, and an empty table still asks for 0, 1
    // and 2.
    for (int n = 0; n < count + 3; ++n) {
        std::array<int, WaveSave::EnemyTypeCount> types{};
        const int sent = WavesData::EnemyTypesOf(waves.WaveAt(n), static_cast<int>(enemies.enemyRecordsList.size()), types);
        if (sent < 0 || sent > WaveSave::EnemyTypeCount) __builtin_trap();
    }
    return 0;
}
