// The whole game from a fresh install, as a player goes round it: boot,
// menu, loading, battle, sinking, the result screen, home to the menu,
// with the run's gold in the save file and on the menu.
#include "app/AdsVerbs.h"
#include "app/Components.h"
#include "app/ScriptDriver.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/PlayerControl.h"
#include "game/data/SaveDefaults.h"
#include "game/data/ShopData.h"
#include "game/screens/GameUIManger.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class GameLoopTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Resources::SetContentRoot(BROADSIDE_SOURCE_DIR "/content");
        EventSystem::ClearQueue();
        Screen::SetSize(1920, 1080);
        app::RegisterAllComponents();
    }
    void Must(driver::ScriptDriver& d, const std::string& script) {
        driver::StepResult r = d.Run(script, "loop");
        ASSERT_TRUE(r.ok) << r.message;
    }
};

TEST_F(GameLoopTest, FreshInstallPlaysRoundTheWholeGame) {
    driver::ScriptDriver d;
    driver::AddAdsVerbs(d);
    LoadScene("Boot");
    Must(d, "date 2027-01-01\nwait 6\nexpect-scene GameStart\nexpect-pref PlayerPath ShopShip/ShipModel_00\n");
    // The first day's sign-in greets a new player: 100 gold.
    Must(d, "frames 5\ntap SignInCanvas/SignInPanel/Panel/Buttons/OKButton\nwait 1.2\nexpect Menu/Canvas/GoldBox/Number Text.text 100\n");
    Must(d, "tap Menu/Canvas/StartButton\nwait 6\nexpect-scene GameLevel_00\n");

    // A few pieces of gold picked up, then the ship goes down.
    GameUIManger* hud = GameUIManger::Instance.Get();
    ASSERT_NE(hud, nullptr);
    hud->ShowGameGoldNumber(40);
    SceneObject* player = SceneManager::ActiveScene()->FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    player->GetComponent<PlayerControl>()->PlayerDamage(1000000);
    Must(d, "wait 5\nexpect GameUICanvas/ResultUI SceneObject.active true\n");
    Must(d, "tap GameUICanvas/ResultUI/Buttons/HomeButton\nwait 6\nexpect-scene GameStart\n");

    ShopData save;
    ASSERT_TRUE(save.ReadSaveByXml(SaveDefaults::FilePath()));
    EXPECT_EQ(save.goldCount, 140);
    EXPECT_EQ(save.hightCount, 40);
    EXPECT_EQ(save.interstitialADCounter, 1);
    Must(d, "frames 5\nexpect Menu/Canvas/GoldBox/Number Text.text 140\n");
}

}  // namespace

namespace {

TEST_F(GameLoopTest, BackButtonClosesMenuPanelsThenAsksBeforeQuitting) {
    driver::ScriptDriver d;
    driver::AddAdsVerbs(d);
    LoadScene("Boot");
    Must(d, "date 2027-01-01\nwait 6\nexpect-scene GameStart\nframes 5\n");
    // The day's sign-in greets a new player; back claims it and closes it.
    Input::PressBack();
    Must(d, "wait 1.2\nexpect SignInCanvas/SignInPanel SceneObject.active false\n");
    Must(d, "expect Menu/Canvas/GoldBox/Number Text.text 100\n");
    Must(d, "tap Menu/Canvas/ButtonGridUp/OptionButton\nexpect Menu/Canvas/OptionPanel SceneObject.active true\n");
    Input::PressBack();
    Must(d, "frames 2\nexpect Menu/Canvas/OptionPanel SceneObject.active false\nexpect Menu/Canvas/QuitDialog SceneObject.active false\n");
    Input::PressBack();
    Must(d, "frames 2\nexpect Menu/Canvas/QuitDialog SceneObject.active true\ntap Menu/Canvas/QuitDialog/Card/Buttons/StayButton\n");
    Must(d, "frames 1\nexpect Menu/Canvas/QuitDialog SceneObject.active false\n");
    EXPECT_FALSE(Input::QuitRequested());
    Input::PressBack();
    Must(d, "frames 2\ntap Menu/Canvas/QuitDialog/Card/Buttons/QuitButton\n");
    EXPECT_TRUE(Input::QuitRequested());
    Input::Reset();
}

}  // namespace
