// The battle's pause panel as the player works it: the pause button, the
// back button and the app going to the background open it and hold the
// game; resume lets it go on where it stood; home asks first and leaves as
// the result screen's home does, with the gold of the run so far.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptDriver.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/AppLifecycle.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/PoolManager.h"
#include "game/battle/scene/HudFixture.h"
#include "game/screens/GamePauseUI.h"
#include "game/screens/Haptics.h"

namespace hudtest {
namespace {

// Works the pause panel through script lines and checks which objects are active, whether engine
// time stands still, and what the save and the preferences hold. PauseFixture adds the script
// driver and the lookups to HudFixture; PanelSteps runs whole sequences of taps and back presses
// from a table, and the single tests follow the clock, the sound, trips to the background and
// leaving. The background flag and the preferences outlive a scene, so the fixture clears the flag
// around each test, and a test that acts out a restart reloads the preferences before it starts
// the next battle.
inline constexpr const char* kPauseButton = "GameUICanvas/PlayingUI/PauseButton";
inline constexpr const char* kPanel = "GameUICanvas/PausePanel";
inline constexpr const char* kCard = "GameUICanvas/PausePanel/Card";
inline constexpr const char* kResume = "GameUICanvas/PausePanel/Card/Buttons/ResumeButton";
inline constexpr const char* kHome = "GameUICanvas/PausePanel/Card/Buttons/HomeButton";
inline constexpr const char* kConfirm = "GameUICanvas/PausePanel/Confirm";
inline constexpr const char* kYes = "GameUICanvas/PausePanel/Confirm/Buttons/YesButton";
inline constexpr const char* kNo = "GameUICanvas/PausePanel/Confirm/Buttons/NoButton";

class PauseFixture : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        engine::AppLifecycle::SetInBackground(false);
    }
    void TearDown() override {
        // Cleared here as well as in SetUp, so a test that stops while in the background does not
        // hand that state to the next one.
        engine::AppLifecycle::SetInBackground(false);
        HudFixture::TearDown();
    }
    // Looked up on each call, because a new battle brings a new panel and a kept reference would
    // point into the old scene.
    GamePauseUI& Pause() const {
        return *engine::SceneManager::ActiveScene()->FindComponent<GamePauseUI>(true);
    }
    // Floating "+n" labels on screen.
    static int LabelsOut(const GameUIManger& hud) {
        const ObjectPool* pool = PoolManager::GetInstance()->FindPool(hud.UI_GetGoldNumberPrefabsPath);
        int n = 0;
        // The pool holds resting labels too; only active ones are on screen, and empty handles are
        // skipped.
        for (const auto& label : pool->Objects()) n += label && label->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Runs script lines; the first that fails fails the test.
    void Play(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            const driver::StepResult r = d.Execute(line);
            // A failed assertion returns from Play alone: the remaining lines are skipped, but the
            // calling test carries on with its own checks.
            ASSERT_TRUE(r.ok) << line << ": " << r.message;
        }
    }
    driver::ScriptDriver d{kFrame};
};

class GamePauseUITest : public PauseFixture {};

TEST_F(GamePauseUITest, PauseButtonHoldsTheBattleUntilResume) {
    GameUIManger& hud = Battle();
    CollectGold(hud, 15);
    ASSERT_EQ(LabelsOut(hud), 1);
    engine::AudioVoice battleSound = engine::AudioOutput::Device().CreateVoice();
    // 22050 * 30 samples at 22050 a second make a 30 second tone, longer than the test's waits, so
    // the voice is still sounding when the pause comes.
    battleSound.SetClip(engine::AudioOutput::Device().AddClip(std::make_unique<engine::AudioClip>(
        "tone", 1, 22050, std::vector<std::int16_t>(22050 * 30, 100))));
    battleSound.Play();

    Play({std::string("tap ") + kPauseButton});
    EXPECT_TRUE(Active(kPanel));
    EXPECT_TRUE(Pause().isPaused);
    EXPECT_TRUE(engine::Time::paused());
    EXPECT_EQ(engine::AudioOutput::Device().HeldCount(), 1) << "what sounded stands still with the battle";
    const float stoppedAt = engine::Time::time();
    Play({"wait 5"});
    // Exact equality is meant: a held clock adds nothing, not even a rounding error. The script's
    // wait still runs out, since it does not depend on this clock.
    EXPECT_EQ(engine::Time::time(), stoppedAt);
    EXPECT_EQ(LabelsOut(hud), 1) << "the label's return routine waits with the clock";

    Play({std::string("tap ") + kResume});
    EXPECT_FALSE(Active(kPanel));
    EXPECT_FALSE(engine::Time::paused());
    EXPECT_EQ(engine::AudioOutput::Device().HeldCount(), 0);
    Play({"wait 5"});
    // The tenth of a second below the full wait leaves room for rounding in the summed frame
    // steps.
    EXPECT_GT(engine::Time::time(), stoppedAt + 4.9f);
    EXPECT_EQ(LabelsOut(hud), 0);
}

// A script and the state it must leave behind. The card and confirm values are compared only when
// the panel is expected open.
struct PanelCase {
    const char* name;
    std::vector<std::string> script;
    bool panel;
    bool card;
    bool confirm;
};

class PanelSteps : public PauseFixture, public ::testing::WithParamInterface<PanelCase> {};

// Back undoes one layer at a time. For back, Home, back: the first opens the panel on its card,
// Home swaps the card for the question, and the second back returns to the card, so panel and card
// are true and confirm is false. One more back closes the panel and the clock runs again. The save
// starts at 100 with 30 gold in the run, so an early credit would read 130.
TEST_P(PanelSteps, BackAndTheButtonsWalkThePanel) {
    const PanelCase& c = GetParam();
    SetSave("GoldCount", 100);
    GameUIManger& hud = Battle();
    hud.ShowGameGoldNumber(30);
    Play(c.script);
    EXPECT_EQ(Active(kPanel), c.panel);
    if (c.panel) {
        EXPECT_EQ(Active(kCard), c.card);
        EXPECT_EQ(Active(kConfirm), c.confirm);
    }
    EXPECT_EQ(engine::Time::paused(), c.panel) << "the battle stands still exactly while the panel is open";
    Play({"wait 1"});
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameLevel_00") << "only Yes leaves";
    EXPECT_EQ(Saved().goldCount, 100) << "nothing is credited before Yes";
}

std::string Tap(const char* path) { return std::string("tap ") + path; }

INSTANTIATE_TEST_SUITE_P(
    Steps, PanelSteps,
    ::testing::Values(PanelCase{"BackOpens", {"back"}, true, true, false},
                      PanelCase{"BackAgainResumes", {"back", "back"}, false, false, false},
                      PanelCase{"HomeAsksFirst", {"back", Tap(kHome)}, true, false, true},
                      PanelCase{"BackClosesTheConfirmFirst", {"back", Tap(kHome), "back"}, true, true, false},
                      PanelCase{"ThenBackResumes", {"back", Tap(kHome), "back", "back"}, false, false, false},
                      PanelCase{"StayKeepsThePause", {Tap(kPauseButton), Tap(kHome), Tap(kNo)}, true, true, false},
                      PanelCase{"ResumeAfterStay", {Tap(kPauseButton), Tap(kHome), Tap(kNo), Tap(kResume)}, false, false, false},
                      PanelCase{"TapsOnTheDimDoNothing", {Tap(kPauseButton), "tap-at 60 60", "tap-at 1860 1020"}, true, true, false}),
    [](const auto& step) { return std::string(step.param.name); });

TEST_F(GamePauseUITest, YesLeavesThroughTheLoadingScreenWithTheRunsGoldOnce) {
    SetSave("GoldCount", 100);
    GameUIManger& hud = Battle();
    CollectGold(hud, 25);
    CollectGold(hud, 15);
    Play({Tap(kPauseButton), Tap(kHome), Tap(kYes)});
    // Leaving takes some frames; the bound keeps a battle that never leaves from hanging the test,
    // and the check after the loop reports it.
    for (int i = 0; i < 50 && engine::SceneManager::ActiveSceneName() != "PublicLoading"; ++i) Frames(1, kFrame);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "PublicLoading");
    EXPECT_EQ(engine::PlayerPrefs::GetString("NextSceneName"), "GameStart");
    // 100 saved plus 25 and 15 from the run; a second credit would give 180.
    EXPECT_EQ(Saved().goldCount, 140);
    EXPECT_EQ(LinesWith("首页按钮被点击！"), 1);
    EXPECT_FALSE(engine::Time::paused()) << "the next scene must not start paused";
    // A cleared pause flag alone would not show that time moves, so the clock is read across three
    // frames.
    const float t = engine::Time::time();
    Frames(3, kFrame);
    EXPECT_GT(engine::Time::time(), t);
}

TEST_F(GamePauseUITest, ComingBackFromTheBackgroundFindsThePanelOpen) {
    Battle();
    Play({"background on"});
    EXPECT_TRUE(Active(kPanel));
    EXPECT_TRUE(engine::Time::paused());
    const float stoppedAt = engine::Time::time();
    Play({"background off", "wait 2"});
    EXPECT_TRUE(Active(kPanel)) << "the player comes back to the panel, not to the fight";
    EXPECT_EQ(engine::Time::time(), stoppedAt);

    // The panel is still open from the first trip, so Home can be tapped at once.
    Play({Tap(kHome), "background on", "background off"});
    EXPECT_TRUE(Active(kConfirm)) << "a second trip away keeps what was open";
    // The first back closes the question, the second the panel.
    Play({"back", "back"});
    EXPECT_FALSE(Active(kPanel));
    Play({"background on", "background off"});
    EXPECT_TRUE(Active(kPanel)) << "every trip away pauses again";
}

// Tries the back button, a trip to the background and a direct call to OpenPause; each must leave
// the panel shut and the clock running once the result is up.
TEST_F(GamePauseUITest, TheResultScreenIsNotPaused) {
    GameUIManger& hud = Battle();
    hud.ShowResultUI();
    Play({"back", "background on", "background off"});
    Pause().OpenPause();
    EXPECT_FALSE(Active(kPanel));
    EXPECT_FALSE(engine::Time::paused());
}

TEST_F(GamePauseUITest, VibrationSwitchIsAPreferenceThatOutlivesARestart) {
    constexpr const char* kOn = "GameUICanvas/PausePanel/Card/Vibration/OnButton";
    constexpr const char* kOff = "GameUICanvas/PausePanel/Card/Vibration/OffButton";
    // Reads the save byte for byte. A file that does not exist reads as empty text, so the
    // comparison also catches one being created.
    const auto saveFile = [this] {
        std::ifstream in(savePath, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // Taken before the battle starts, so a write made while it loads would be noticed as well.
    const std::string saveBefore = saveFile();
    Battle();
    Play({Tap(kPauseButton)});
    EXPECT_TRUE(Active(kOn));
    EXPECT_FALSE(Active(kOff));
    // The button on show names the present state: tapping On switches vibration off and puts the
    // Off button in its place.
    Play({Tap(kOn)});
    EXPECT_FALSE(Active(kOn));
    EXPECT_TRUE(Active(kOff));
    EXPECT_FALSE(Haptics::VibrationOnOff());
    EXPECT_EQ(saveFile(), saveBefore) << "the switch is a preference; the save keeps its format";

    // A restart reads the preference file afresh.
    engine::PlayerPrefs::Reload();
    Battle();
    Play({Tap(kPauseButton)});
    EXPECT_TRUE(Active(kOff)) << "switched off, it stays off";
    EXPECT_FALSE(Active(kOn));
    Play({Tap(kOff)});
    // Reloading before the check proves that the choice reached the stored preferences and was not
    // just held in memory.
    engine::PlayerPrefs::Reload();
    EXPECT_TRUE(Haptics::VibrationOnOff());
    EXPECT_TRUE(Active(kOn));
}

}  // namespace
}  // namespace hudtest
