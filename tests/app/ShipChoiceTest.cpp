// Choosing a catalogue ship from the command line: a ship the catalogue
// holds becomes the chosen ship; any other number changes nothing.
#include "app/ShipChoice.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "support/EngineFixture.h"

namespace {

class ShipChoiceTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetContentRoot(BROADSIDE_SOURCE_DIR "/content");
    }
};

TEST_F(ShipChoiceTest, AShipOfTheCatalogueIsChosenAndAnyOtherNumberChangesNothing) {
    std::string error;
    ASSERT_TRUE(app::ChooseShip(0, error)) << error;
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerPath"), "ShopShip/ShipModel_00");
    ASSERT_TRUE(app::ChooseShip(25, error)) << error;
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerPath"), "ShopShip/ShipModel_25");

    for (int bad : {26, -1, 1000}) {
        error.clear();
        EXPECT_FALSE(app::ChooseShip(bad, error)) << bad;
        EXPECT_EQ(error, "no ship " + std::to_string(bad) + " in the catalogue (it holds 26)");
        EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerPath"), "ShopShip/ShipModel_25") << bad;
    }
}

}  // namespace
