// The harbour menu played through its buttons: the first launch's ship, the
// options panel and the lower buttons, the music, sound and vibration
// switches, and the videos worth 100 gold.
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Device.h"
#include "engine/ui/Text.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/effects/ModelLength.h"
#include "game/screens/Haptics.h"
#include "game/screens/MusicAndSoundController.h"
#include "MenuFixture.h"

namespace {

// What the options panel hides and brings back. The free-gold entry is not in the list because its
// return also depends on the videos left today.
const char* const kLowerButtons[] = {"Menu/Canvas/StartButton", "Menu/Canvas/ShopButton", "Menu/Canvas/ButtonGridUp",
                                     "Menu/Canvas/BestBox"};

class MainMenuTest : public MenuFixture {
protected:
    // The menu with today's sign-in already taken, so no panel covers it.
    void StartQuietMenu() {
        // Must come before StartMenu, which decides from the save whether the sign-in panel opens.
        SignedIn(1);
        StartMenu();
    }
    // Also false when there is no controller or no music source, so a silent result does not prove
    // that the switch was used.
    bool MusicPlaying() const {
        MusicAndSoundController* sound = MusicAndSoundController::Instance;
        return sound && sound->music_Background && sound->music_Background->isPlaying();
    }
};

TEST_F(MainMenuTest, FirstLaunchChoosesTheFirstShipAndShowsItsModel) {
    // Guards the premise: with a ship already stored, the test would see a kept choice and not the
    // first one.
    ASSERT_FALSE(engine::PlayerPrefs::HasKey("PlayerPath"));
    StartMenu();
    Play("expect-pref PlayerPath ShopShip/ShipModel_00");
    engine::Transform& holder = Object("Menu/ChosenPlayer")->GetTransform();
    ASSERT_EQ(holder.ChildCount(), 1u);
    EXPECT_EQ(holder.GetChild(0)->Owner().Name(), "ShipModel_00(Clone)");
    // It heads the harbour's way on the water (rocking with the swell tips
    // its bow up and down, never round).
    const engine::Vec3 forward = holder.Forward();
    // The expected direction is the model's +Z axis turned by -128 degrees about the vertical.
    // Only the heading, the angle of x against z, is compared, so the pitch from the swell does
    // not matter.
    const engine::Vec3 expected = engine::math::FromEuler({0, -128, 0}) * engine::Vec3{0, 0, 1};
    EXPECT_NEAR(std::atan2(forward.x, forward.z), std::atan2(expected.x, expected.z), 1e-4);
}

TEST_F(MainMenuTest, ChosenShipIsKeptOnLaterLaunches) {
    // Stored before the menu starts, so the menu finds a choice and must not replace it with the
    // first ship.
    engine::PlayerPrefs::SetString("PlayerPath", "ShopShip/ShipModel_07");
    StartQuietMenu();
    Play("expect-pref PlayerPath ShopShip/ShipModel_07");
    EXPECT_EQ(Object("Menu/ChosenPlayer")->GetTransform().GetChild(0)->Owner().Name(), "ShipModel_07(Clone)");
}

// A battleship at anchor still reads bigger than a sloop, but keeps to the
// space between the title and the buttons.
TEST_F(MainMenuTest, AnchoredShipsGrowWithTheirLengthButBigOnesAreShownSmaller) {
    // The ships are listed from shortest to longest, and each shown length must beat the one
    // before. Changing the order of the list breaks the comparison.
    float previous = 0;
    for (const char* ship : {"00", "10", "18", "25"}) {
        SCOPED_TRACE(ship);
        engine::PlayerPrefs::SetString("PlayerPath", std::string("ShopShip/ShipModel_") + ship);
        StartQuietMenu();
        engine::Transform& holder = Object("Menu/ChosenPlayer")->GetTransform();
        ASSERT_EQ(holder.ChildCount(), 1u);
        engine::Transform& model = *holder.GetChild(0);
        std::vector<engine::MeshRenderer*> meshes;
        // The call also fills `meshes`, which this test does not use.
        const float length = ModelLength(model, meshes);
        ASSERT_GT(length, 0.0f);
        // The length on the water is the model's length times its scale. A model of up to 11 units
        // must keep scale 1; a longer one may shrink, so one of 32 units would need a scale of 0.5
        // or less to stay within 16.
        const float shown = length * model.LocalScale().x;
        if (length <= 11.0f) {
            EXPECT_FLOAT_EQ(model.LocalScale().x, 1.0f);
        }
        EXPECT_GT(shown, previous);
        EXPECT_LE(shown, 16.0f);
        previous = shown;
    }
}

TEST_F(MainMenuTest, OptionsHideTheLowerButtonsAndTheAdEntryOnlyReturnsWhileAdsRemain) {
    struct Case {
        const char* counter;
        bool entryAfter;
    };
    for (const Case& c : {Case{"3", true}, Case{"1", true}, Case{"0", false}}) {
        SCOPED_TRACE(c.counter);
        // The counter holds the videos left, not those watched. It is written before the menu
        // starts in each round.
        Save("CurrentDayADWatchCounter", c.counter);
        StartQuietMenu();
        for (const char* path : kLowerButtons) EXPECT_TRUE(Shown(path)) << path;
        Play("tap Menu/Canvas/ButtonGridUp/OptionButton\nexpect-log 设置按钮被点击！");
        EXPECT_TRUE(Shown("Menu/Canvas/OptionPanel"));
        for (const char* path : kLowerButtons) EXPECT_FALSE(Shown(path)) << path;
        // Hidden while the options are open in every case, even with videos left.
        EXPECT_FALSE(Shown("Menu/Canvas/ADButtonEnter"));
        Play("tap Menu/Canvas/OptionPanel/Panel/CloseButton\nexpect-log 设置按钮被关闭！");
        EXPECT_FALSE(Shown("Menu/Canvas/OptionPanel"));
        for (const char* path : kLowerButtons) EXPECT_TRUE(Shown(path)) << path;
        EXPECT_EQ(Shown("Menu/Canvas/ADButtonEnter"), c.entryAfter);
    }
}

TEST_F(MainMenuTest, MusicSwitchStopsAndRestartsTheMenuMusic) {
    StartQuietMenu();
    EXPECT_TRUE(MusicPlaying());
    EXPECT_FALSE(Shown("Menu/Canvas/OptionPanel/Panel/Music/OffButton"));
    // The button named OnButton is the one showing while music is on, so tapping it turns the
    // music off and brings up OffButton.
    Play("tap Menu/Canvas/ButtonGridUp/OptionButton\ntap Menu/Canvas/OptionPanel/Panel/Music/OnButton");
    EXPECT_FALSE(MusicPlaying());
    EXPECT_FALSE(Shown("Menu/Canvas/OptionPanel/Panel/Music/OnButton"));
    EXPECT_TRUE(Shown("Menu/Canvas/OptionPanel/Panel/Music/OffButton"));
    // The saved value is inverted from what its name suggests: 1 means off and 0 means on.
    EXPECT_EQ(Saved().musicOnOff, 1);
    Play("tap Menu/Canvas/OptionPanel/Panel/Music/OffButton");
    EXPECT_TRUE(MusicPlaying());
    EXPECT_TRUE(Shown("Menu/Canvas/OptionPanel/Panel/Music/OnButton"));
    EXPECT_EQ(Saved().musicOnOff, 0);
}

TEST_F(MainMenuTest, SavedMusicOffStartsSilentWithTheOffButton) {
    Save("MusicOnOff", "1");
    StartQuietMenu();
    EXPECT_FALSE(MusicPlaying());
    // The options panel is closed here, so each button's own active flag is read and not whether
    // it can be seen.
    EXPECT_TRUE(Object("Menu/Canvas/OptionPanel/Panel/Music/OffButton")->ActiveSelf());
    EXPECT_FALSE(Object("Menu/Canvas/OptionPanel/Panel/Music/OnButton")->ActiveSelf());
}

TEST_F(MainMenuTest, SoundSwitchWritesAndLogsTheNewValue) {
    StartQuietMenu();
    Play(R"(tap Menu/Canvas/ButtonGridUp/OptionButton
tap Menu/Canvas/OptionPanel/Panel/Sound/OnButton
expect-log 1
expect Menu/Canvas/OptionPanel/Panel/Sound/OffButton SceneObject.active true
expect Menu/Canvas/OptionPanel/Panel/Sound/OnButton SceneObject.active false)");
    EXPECT_EQ(Saved().soundOnOff, 1);
    // The running controller must follow at once, not just the save.
    EXPECT_EQ(MusicAndSoundController::Instance->soundOnOff, 1);
    // Remembers where the log ends, so the line at this index is the first one the next tap
    // writes. An earlier "0" in the log cannot satisfy the check.
    const std::size_t before = log.Lines().size();
    Play("tap Menu/Canvas/OptionPanel/Panel/Sound/OffButton");
    EXPECT_EQ(log.Lines().at(before), "0");
    EXPECT_EQ(Saved().soundOnOff, 0);
}

TEST_F(MainMenuTest, VibrationSwitchIsKeptInThePreferencesForTheNextLaunch) {
    constexpr const char* kOn = "Menu/Canvas/OptionPanel/Panel/Vibration/OnButton";
    constexpr const char* kOff = "Menu/Canvas/OptionPanel/Panel/Vibration/OffButton";
    StartQuietMenu();
    Play(std::string("tap Menu/Canvas/ButtonGridUp/OptionButton\ntap ") + kOn);
    EXPECT_FALSE(Shown(kOn));
    EXPECT_TRUE(Shown(kOff));
    // As with music and sound, "1" means off, but this switch is kept in the preferences and not
    // in the save file.
    EXPECT_EQ(engine::PlayerPrefs::GetString(Haptics::PrefKey), "1");

    // Reading the preferences again stands in for a new launch: a value held only in memory would
    // be lost here.
    engine::PlayerPrefs::Reload();
    StartQuietMenu();
    Play("tap Menu/Canvas/ButtonGridUp/OptionButton");
    EXPECT_TRUE(Shown(kOff)) << "the next launch shows it off";
    EXPECT_FALSE(Shown(kOn));
    EXPECT_FALSE(Haptics::VibrationOnOff());
}

// A device with a store and player accounts, as a phone has.
struct StoreAndAccounts final : engine::DeviceServices {
    // Installs itself for as long as the object lives, and the destructor removes it again. A
    // local variable is therefore enough, even when the test ends early.
    StoreAndAccounts() { engine::Device::SetServices(this); }
    ~StoreAndAccounts() override { engine::Device::SetServices(nullptr); }
    // Says yes to every service, so a button that stays hidden under it is hidden for another
    // reason.
    bool Offers(engine::DeviceService) const override { return true; }
};

TEST_F(MainMenuTest, RateAndLoginShowOnlyWhereTheDeviceHasAStoreAndAccounts) {
    StartQuietMenu();
    for (const char* button : {"LanguageButton", "EvaluateButton", "GoogleLoginButton"}) {
        EXPECT_FALSE(Shown(std::string("Menu/Canvas/ButtonGridUp/") + button)) << button;
    }

    // Must exist before the menu starts again, since the buttons are compared across the two
    // starts.
    StoreAndAccounts phone;
    StartQuietMenu();
    // Stays hidden even on a device that offers everything.
    EXPECT_FALSE(Shown("Menu/Canvas/ButtonGridUp/LanguageButton"));
    // Each button only logs its line here; the lower buttons stay and the scene does not change.
    for (auto [button, line] : {std::pair{"GoogleLoginButton", "谷歌登陆！"}, std::pair{"EvaluateButton", "评价按钮！"}}) {
        SCOPED_TRACE(button);
        Play(std::string("tap Menu/Canvas/ButtonGridUp/") + button + "\nexpect-log " + line);
        for (const char* path : kLowerButtons) EXPECT_TRUE(Shown(path)) << path;
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameStart");
    }
}

TEST_F(MainMenuTest, WatchedVideoAddsHundredAndSavesItAtOnce) {
    Save("GoldCount", "40");
    StartQuietMenu();
    Play(R"(ads wait
expect Menu/Canvas/ADTips/Panel/Counter/Number Text.text 0/3
tap Menu/Canvas/ADButtonEnter
tap Menu/Canvas/ADTips/Panel/WatchButton
ads watch
frames 1
expect Menu/Canvas/GoldBox/Number Text.text 140
expect Menu/Canvas/ADTips/Panel/Counter/Number Text.text 1/3)");
    EXPECT_EQ(Saved().goldCount, 140) << "saved with the label, not 1.2 s later";
    // One video used: 3 left becomes 2, which the label shows as 1/3.
    EXPECT_EQ(Saved().currentDayADWatchCounter, 2);
    EXPECT_TRUE(Shown("Menu/Canvas/ADTips")) << "the tips show the new gold for 1.2 s";
    // Just past the 1.2 seconds the tips stay open. Gold and counter are checked again afterwards,
    // so a second payment when the tips close would be caught.
    Play("wait 1.25");
    EXPECT_EQ(Saved().goldCount, 140);
    EXPECT_EQ(Saved().currentDayADWatchCounter, 2);
    EXPECT_FALSE(Shown("Menu/Canvas/ADTips"));
    EXPECT_TRUE(Shown("Menu/Canvas/ADButtonEnter"));
}

TEST_F(MainMenuTest, LastVideoOfTheDayHidesTheEntry) {
    Save("CurrentDayADWatchCounter", "1");
    StartQuietMenu();
    Play(R"(ads wait
tap Menu/Canvas/ADButtonEnter
tap Menu/Canvas/ADTips/Panel/WatchButton
ads watch
wait 1.3
expect Menu/Canvas/ADButtonEnter SceneObject.active false)");
    EXPECT_EQ(Saved().currentDayADWatchCounter, 0);
    // Closing the options brings the lower buttons back and must not bring the used-up entry with
    // them.
    Play("tap Menu/Canvas/ButtonGridUp/OptionButton\ntap Menu/Canvas/OptionPanel/Panel/CloseButton");
    EXPECT_FALSE(Shown("Menu/Canvas/ADButtonEnter"));
}

// The free-gold tips count the videos the save says were watched today,
// also on the days the sign-in leaves the label alone: before the first
// claim, and after the seventh.
TEST_F(MainMenuTest, TheTipsCountTheVideosWatchedToday) {
    struct Case {
        int claims;
        const char* remaining;
        const char* shown;
    };
    // The label shows three minus the videos left: 1 left reads 2/3, 2 left reads 1/3 and 3 left
    // reads 0/3.
    for (Case c : {Case{0, "1", "2/3"}, Case{7, "2", "1/3"}, Case{3, "3", "0/3"}}) {
        SCOPED_TRACE(c.claims);
        // Each case starts from the default save, so claims from the round before do not carry
        // over.
        std::ofstream(SaveDefaults::FilePath()) << SaveDefaults::Content;
        SignedIn(c.claims);
        Save("CurrentDayADWatchCounter", c.remaining);
        StartMenu();
        // Before the first claim today's panel opens over the menu: take it.
        if (c.claims == 0) Play("tap SignInCanvas/SignInPanel/Panel/Buttons/OKButton\nwait 1.5");
        Play(std::string("tap Menu/Canvas/ADButtonEnter\nexpect Menu/Canvas/ADTips/Panel/Counter/Number Text.text ") +
             c.shown);
    }
}

TEST_F(MainMenuTest, UnwatchedVideoPaysNothing) {
    StartQuietMenu();
    // The video is closed before it pays, and the wait is longer than the tips' 1.2 seconds, so a
    // late payment would show too.
    Play(R"(ads wait
tap Menu/Canvas/ADButtonEnter
tap Menu/Canvas/ADTips/Panel/WatchButton
ads close
wait 1.5
expect Menu/Canvas/GoldBox/Number Text.text 0)");
    EXPECT_EQ(Saved().currentDayADWatchCounter, 3);
}

TEST_F(MainMenuTest, StartStoresTheBattleAndLeavesThroughTheLoadingScreen) {
    StartQuietMenu();
    // The battle's name is left in the preferences and the loading scene comes first, so three
    // frames later the active scene is not yet the battle.
    Play("tap Menu/Canvas/StartButton\nexpect-log 游戏开始!\nexpect-pref NextSceneName GameLevel_00\nframes 3");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "PublicLoading");
}

// The video's gold is saved with its label: leaving the harbour within the
// 1.2 seconds it shows (for the shop, or for a battle) takes nothing back.
TEST_F(MainMenuTest, LeavingRightAfterAVideoKeepsItsGold) {
    for (const char* leave : {"Menu/Canvas/ShopButton", "Menu/Canvas/StartButton"}) {
        SCOPED_TRACE(leave);
        // Written again in each round, because the round before left 140 gold and no videos.
        Save("GoldCount", "40");
        Save("CurrentDayADWatchCounter", "1");
        StartQuietMenu();
        Play(std::string(R"(ads wait
tap Menu/Canvas/ADButtonEnter
tap Menu/Canvas/ADTips/Panel/WatchButton
ads watch
tap Menu/Canvas/ADTips/Panel/CloseButton
tap )") + leave + "\nwait 1.5");
        EXPECT_EQ(Saved().goldCount, 140);
        EXPECT_EQ(Saved().currentDayADWatchCounter, 0);
        // The shop is a panel within the harbour scene, whereas the start button leaves it; the
        // labels below exist only in the first case.
        if (engine::SceneManager::ActiveSceneName() != "GameStart") continue;
        EXPECT_EQ(Object("ShopPanel/Front/TopBar/GoldBox/Value")->GetComponent<engine::Text>()->text, "140");
        // Going back shows the harbour again, whose gold label must agree with the shop's and
        // whose tips must not reappear.
        Play("tap ShopPanel/Front/TopBar/ReturnButton\nframes 2");
        EXPECT_EQ(Object("Menu/Canvas/GoldBox/Number")->GetComponent<engine::Text>()->text, "140");
        EXPECT_FALSE(Shown("Menu/Canvas/ADTips"));
        EXPECT_FALSE(Shown("Menu/Canvas/ADButtonEnter")) << "the day's last video is used";
    }
}

// Gold near the largest amount a save holds stops there instead of wrapping
// round to a debt, for the menu's video and for a sign-in claim alike.
TEST_F(MainMenuTest, GoldStopsAtTheLargestAmountInsteadOfWrapping) {
    struct Case {
        const char* what;
        int claims;
        const char* script;
    };
    const Case cases[] = {
        {"menu video", 1, "ads wait\ntap Menu/Canvas/ADButtonEnter\ntap Menu/Canvas/ADTips/Panel/WatchButton\nads watch"},
        {"sign-in", 0, "tap SignInCanvas/SignInPanel/Panel/Buttons/OKButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.claims > 0) {
            SignedIn(c.claims);
        } else {
            // The menu video round saved one claim; without this reset the sign-in panel would not
            // open and there would be nothing to tap.
            Save("SignInNumber", "0");
        }
        // 47 below the largest 32-bit signed value. Adding 100 would give 2147483700, which is 53
        // too many, so both payments must stop at 2147483647.
        Save("GoldCount", "2147483600");
        StartMenu();
        Play(std::string(c.script) + "\nwait 1.5");
        EXPECT_EQ(Saved().goldCount, 2147483647);
        EXPECT_EQ(Object("Menu/Canvas/GoldBox/Number")->GetComponent<engine::Text>()->text, "2147483647");
    }
}

}  // namespace
