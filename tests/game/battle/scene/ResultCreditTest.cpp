// The run's gold reaching the save from the result screen: once, never
// wrapped past the largest amount, not lost to a full device, and doubled by
// a video that pays in the very frame the player leaves.
#include <gtest/gtest.h>

#include "game/ads/AddGoogleAdMob.h"
#include "game/battle/scene/HudFixture.h"
#include "support/FileFaults.h"
#include "support/WebSkip.h"

namespace hudtest {
namespace {

class ResultCreditTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The battle as the HUD fixture has it, with the scene's note.
        content.Write("Prefabs/TipsNotSaved.xml", adstest::SourceFile("content/Prefabs/TipsNotSaved.xml"));
        WriteScene("GameLevel_00",
                   "<Object name=\"Main Camera\" tag=\"MainCamera\" position=\"0 30 -20\" rotation=\"55 0 0\"><Camera/></Object>\n"
                   "<Object name=\"GameRoot\"/>\n"
                   "<Object name=\"Ads\"><AddGoogleAdMob/></Object>\n"
                   "<Instance template=\"HUD/GameUICanvas\"/>\n"
                   "<Instance template=\"Prefabs/TipsNotSaved\"/>\n");
    }
};

TEST_F(ResultCreditTest, GoldStopsAtTheLargestAmountInsteadOfWrapping) {
    SetSave("GoldCount", 2147483600);
    GameUIManger& hud = Battle();
    hud.ShowGameGoldNumber(100);
    hud.ShowResultUI();
    hud.HomeButton();
    EXPECT_EQ(Saved().goldCount, 2147483647);

    // A run's own gold, and its doubling by a video, stop there too.
    GameUIManger& rich = Battle();
    rich.ShowGameGoldNumber(2000000000);
    rich.ShowGameGoldNumber(2000000000);
    EXPECT_EQ(rich.getGoldNumber, 2147483647);
    rich.getGoldNumber = 2000000000;
    rich.ShowGameGoldNumber(0);
    rich.ShowResultUI();
    AddGoogleAdMob::Instance->rewardNumber.store(1);
    Frames(1, kFrame);
    EXPECT_EQ(TextOf(kGold), "2147483647");
}

// The video for double gold pays, and the player taps home before the
// HUD's next look at the ad manager: the credit is still doubled.
TEST_F(ResultCreditTest, AVideoThatPaysAsThePlayerLeavesStillDoublesTheCredit) {
    SetSave("GoldCount", 100);
    GameUIManger& hud = Battle();
    hud.ShowGameGoldNumber(40);
    hud.ShowResultUI();
    hud.ADButton();
    AddGoogleAdMob::Instance->rewardNumber.store(1);
    hud.HomeButton();
    EXPECT_EQ(Saved().goldCount, 180);
}

// A credit that cannot be saved (a full device) keeps the player on the
// result screen with the note, instead of leaving with the gold unsaved;
// once there is room the same button credits it once and leaves.
TEST_F(ResultCreditTest, ACreditThatCannotBeSavedKeepsTheResultScreen) {
    BROADSIDE_SKIP_ON_WEB("process limits");
    SetSave("GoldCount", 100);
    GameUIManger& hud = Battle();
    hud.ShowGameGoldNumber(25);
    hud.ShowResultUI();
    {
        testing_support::FullDisk full;
        ASSERT_TRUE(full.Active());
        hud.HomeButton();
        hud.RestarButton();
    }
    Frames(20, kFrame);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameLevel_00");
    EXPECT_EQ(GameUIManger::Instance.Get(), &hud) << "the same battle, not a restarted one";
    EXPECT_TRUE(Active(kResult));
    EXPECT_TRUE(Active("TipsNotSaved/Panel"));
    EXPECT_EQ(Saved().goldCount, 100);

    hud.HomeButton();
    for (int i = 0; i < 50 && engine::SceneManager::ActiveSceneName() == "GameLevel_00"; ++i) Frames(1, kFrame);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "PublicLoading");
    EXPECT_EQ(Saved().goldCount, 125);
}

}  // namespace
}  // namespace hudtest
