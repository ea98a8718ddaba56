// The result screen as the player reads it: the run's sunk ships, waves and
// time beside its gold, the stick and the run's counters put away, a record
// that reads as the best and not as the doubled gold, and the score seen
// before the third result's interstitial covers it.
#include <gtest/gtest.h>

#include "app/AdsVerbs.h"
#include "app/ScriptDriver.h"
#include "game/battle/scene/HudFixture.h"
#include "game/screens/WaveTallyUI.h"

namespace hudtest {
namespace {

class ResultScreenTest : public HudFixture {};

TEST_F(ResultScreenTest, ReadsTheRunAndPutsTheStickAway) {
    GameUIManger& hud = Battle();
    Frames(3260, kFrame);  // 65 s afloat and a little
    Find("GameUICanvas")->GetComponent<WaveTallyUI>()->sunkCount = 4;
    EXPECT_TRUE(Active("GameUICanvas/PlayingUI/JoyStick"));
    hud.ShowResultUI();
    EXPECT_EQ(TextOf("GameUICanvas/ResultUI/RunStats/Sunk/Number"), "4");
    EXPECT_EQ(TextOf("GameUICanvas/ResultUI/RunStats/Waves/Number"), "1") << "no spawner: the first wave";
    EXPECT_EQ(TextOf("GameUICanvas/ResultUI/RunStats/Time/Number"), "1:05");
    for (const char* put : {"JoyStick", "StickHalo", "GoldCounter", "WaveCounter", "PauseButton"}) {
        EXPECT_FALSE(Active(std::string("GameUICanvas/PlayingUI/") + put)) << put;
    }
}

TEST_F(ResultScreenTest, ADoubledRecordReadsAsTheRunsOwnGold) {
    driver::ScriptDriver d(kFrame);
    driver::AddAdsVerbs(d);
    GameUIManger& hud = Battle();
    ASSERT_TRUE(d.Execute("ads wait").ok);
    hud.ShowGameGoldNumber(30);
    hud.ShowResultUI();
    EXPECT_EQ(TextOf("GameUICanvas/ResultUI/ScoreCard/GoldLabel"), "GOLD");
    EXPECT_FALSE(Active("GameUICanvas/ResultUI/ScoreCard/DoubledNote"));
    hud.ADButton();
    ASSERT_TRUE(d.Execute("ads watch").ok);
    d.RunFrames(2);
    EXPECT_EQ(TextOf(kGold), "60");
    EXPECT_EQ(TextOf("GameUICanvas/ResultUI/ScoreCard/GoldLabel"), "GOLD x2");
    EXPECT_TRUE(Active("GameUICanvas/ResultUI/ScoreCard/DoubledNote"));
    EXPECT_EQ(TextOf(kBest), "30");
    EXPECT_TRUE(Active(kNewRecord));
    EXPECT_EQ(Saved().hightCount, 30);
}

TEST_F(ResultScreenTest, TheThirdResultsInterstitialWaitsForTheScoreToBeSeen) {
    driver::ScriptDriver d(kFrame);
    driver::AddAdsVerbs(d);
    SetSave("InterstitialADCounter", 2);
    GameUIManger& hud = Battle();
    ASSERT_TRUE(d.Execute("ads wait").ok);
    hud.ShowResultUI();
    EXPECT_EQ(Saved().interstitialADCounter, 0) << "counted at once";
    d.RunFrames(static_cast<int>(hud.interstitialDelay / kFrame) - 5);
    EXPECT_EQ(LinesWith(kInterstitialShown), 0) << "the score is on screen first";
    d.RunFrames(10);
    EXPECT_EQ(LinesWith(kInterstitialShown), 1);

    // Home inside the wait: the interstitial goes with the battle, unshown.
    SetSave("InterstitialADCounter", 2);
    GameUIManger& again = Battle();
    ASSERT_TRUE(d.Execute("ads wait").ok);
    const int before = LinesWith(kInterstitialShown);
    again.ShowResultUI();
    again.HomeButton();
    d.RunFrames(static_cast<int>(again.interstitialDelay / kFrame) + 10);
    EXPECT_EQ(LinesWith(kInterstitialShown), before);
}

}  // namespace
}  // namespace hudtest
