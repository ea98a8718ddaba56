// The shipped catalogues and wave table obey what the screens and the battle
// rely on: ids, the two-digit indexes inside paths and names, number forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/FileSystem.h"
#include "engine/storage/Resources.h"
#include "game/data/DataTestSupport.h"
#include "game/data/EnemyData.h"
#include "game/data/NumberText.h"
#include "game/data/SaveDefaults.h"
#include "game/data/ShopData.h"
#include "game/data/WavesData.h"

namespace {

// Holds the shipped catalogues to the assumptions of the code that uses them, chiefly that a
// record's position in its list agrees with its id and with the two digits inside its path. The
// fixture sets the content root once, then each test loads a resource as text, reads it into its
// store and walks the records by index. Values kept as text are checked with the same NumberText
// parsers whose accepted forms have their own tests.
class ContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Resources::SetContentRoot(BROADSIDE_SOURCE_CONTENT); }

    static std::string Load(std::string_view resource) {
        std::optional<std::string> text = engine::Resources::LoadText(std::string(resource));
        // ASSERT macros need a function returning void, so a missing resource is recorded as a
        // failure here and empty text is passed on to the reader.
        EXPECT_TRUE(text.has_value()) << resource;
        return text.value_or("");
    }
};

// Pads with a leading zero: 7 gives "07" and 25 gives "25". It holds for 0 to 99 only; 100 would
// put a character that is no digit in the tens place.
std::string TwoDigits(int i) {
    return std::string(1, static_cast<char>('0' + i / 10)) + static_cast<char>('0' + i % 10);
}

bool IsInteger(const std::string& text) { return NumberText::ParseInt(text).has_value(); }

bool IsNumber(const std::string& text) { return NumberText::ParseNumber(text).has_value(); }

}  // namespace

TEST_F(ContentTest, ShipCatalogueFitsTheSaveTheShopAndTheBattle) {
    ShopData catalogue;
    ASSERT_TRUE(catalogue.ReadItemByXml(Load(ShopData::CatalogueResource)));
    ShopData save;
    TempFolder folder;
    std::string path = folder.File(SaveDefaults::FileName);
    // The save reader takes a path where the catalogue reader takes text, so the default save has
    // to be written to disk first.
    ASSERT_TRUE(engine::FileSystem::WriteTextAtomic(path, SaveDefaults::Content));
    ASSERT_TRUE(save.ReadSaveByXml(path));
    ASSERT_EQ(catalogue.shopItemList.size(), 26u);
    // The two lists are matched by position, so a ship added to one needs an entry in the other.
    ASSERT_EQ(save.shopItemState.size(), catalogue.shopItemList.size());

    std::set<std::string> modes;
    std::set<std::string> names;
    for (int i = 0; i < 26; ++i) {
        const ShopItem& ship = catalogue.shopItemList[static_cast<std::size_t>(i)];
        SCOPED_TRACE("ship " + std::to_string(i) + " " + ship.Name());
        EXPECT_EQ(ship.Id(), 1000 + i);
        const std::string& model = ship.ModelAddress();
        // The part before the digits, "ShopShip/ShipModel_", is 19 characters, so two digits need
        // at least 21. Stopping here also keeps substr from throwing on a short path.
        ASSERT_GE(model.size(), 21u);
        EXPECT_EQ(model.substr(19, 2), TwoDigits(i)) << model;
        // The carousel reads the index from the model clone's name.
        std::string cloneName = model.substr(model.rfind('/') + 1) + "(Clone)";
        // Without the folder the digits start at 10, as in "ShipModel_07(Clone)".
        EXPECT_EQ(cloneName.substr(10, 2), TwoDigits(i)) << cloneName;
        for (const std::string* value :
             {&ship.hp, &ship.moveSpeed, &ship.attack, &ship.attackMode, &ship.attackDistance, &ship.price}) {
            EXPECT_TRUE(IsInteger(*value)) << '"' << *value << '"';
        }
        EXPECT_TRUE(IsNumber(ship.AttackTime())) << ship.AttackTime();
        EXPECT_FALSE(ship.Name().empty());
        names.insert(ship.Name());
        modes.insert(ship.AttackMode());
    }
    EXPECT_EQ(names.size(), 26u) << "every ship has its own name";
    // Comparing whole sets asks for two things: no other mode appears, and each of the two is used
    // by some ship.
    EXPECT_EQ(modes, (std::set<std::string>{"0", "1"}));
    EXPECT_EQ(catalogue.shopItemList[0].Price(), "0") << "the starter is free";
    EXPECT_EQ(save.shopItemState[0], 1);
    EXPECT_EQ(save.shopItemState[5], -1);
    EXPECT_EQ(save.shopItemState[9], -1);
}

TEST_F(ContentTest, EnemyCatalogueCarriesTheTypeIndexInEachTemplatePath) {
    EnemyData enemies;
    ASSERT_TRUE(enemies.ReadEnemyDataXml(Load(EnemyData::CatalogueResource)));
    // The wave table has five switches, for types 0 to 4; with fewer records EnemyTypesOf would
    // drop the types that lack one.
    ASSERT_GE(enemies.enemyRecordsList.size(), 5u);
    for (std::size_t k = 0; k < enemies.enemyRecordsList.size(); ++k) {
        const EnemyRecord& e = enemies.enemyRecordsList[k];
        SCOPED_TRACE("enemy " + std::to_string(k));
        // Here the digits follow "EnemyShips/Enemy_", 17 characters, so the shortest valid path
        // has 19.
        ASSERT_GE(e.PrefabAddress().size(), 19u);
        EXPECT_EQ(e.PrefabAddress().substr(17, 2), TwoDigits(static_cast<int>(k))) << e.PrefabAddress();
        for (const std::string* value :
             {&e.hp, &e.moveSpeed, &e.rotationSpeed, &e.attack, &e.attackMode, &e.valueGold}) {
            EXPECT_TRUE(IsInteger(*value)) << '"' << *value << '"';
        }
        EXPECT_TRUE(IsNumber(e.AttackTime()));
        // An enemy's distance may have a fraction, while a ship's must be an integer.
        EXPECT_TRUE(IsNumber(e.AttackDistance()));
    }
}

TEST_F(ContentTest, WaveTableLastsALongRunAndEveryWaveCanBePlayed) {
    WavesData waves;
    ASSERT_TRUE(waves.ReadWavesDataByXml(Load(WavesData::TableResource)));
    ASSERT_GE(waves.wavesDataList.size(), 200u);
    for (std::size_t n = 0; n < waves.wavesDataList.size(); ++n) {
        const WaveSave& w = waves.wavesDataList[n];
        SCOPED_TRACE("wave " + std::to_string(n));
        // WaveAt plays a row inside the table as written, so a zero here would reach the battle
        // with no fallback.
        EXPECT_GT(w.WaveSumNumber(), 0);
        EXPECT_GT(w.CurrentMaxNumber(), 0);
        std::array<std::int32_t, 5> s = w.EnemySwitches();
        // Counts switches equal to exactly 1, the only value EnemyTypesOf accepts.
        EXPECT_NE(std::count(s.begin(), s.end(), 1), 0) << "no enemy type enabled";
    }
}
