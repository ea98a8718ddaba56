// The real battle paused from its HUD: a volley under way stops between two
// guns and goes on where it stood, shells hang in the air, and the pause
// panel's music and sound switches are kept in the save as the menu's are.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/ScriptDriver.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PoolManager.h"
#include "game/battle/scene/BattleFixture.h"
#include "game/data/ShopData.h"
#include "game/screens/MusicAndSoundController.h"

namespace battletest {
namespace {

// Drives the real battle through its HUD with script lines and checks what a pause stops and what
// the save keeps. Frame steps the engine once and Play runs one script line, and both then call
// NoteShots, which dates new shots by the game clock. Since that clock stands still during a
// pause, the gaps between shots show whether the pause cost the volley any time. The switch test
// works through the same taps but reads the save file and the sound controller instead.
class GamePauseUIInBattle : public BattleFixture {
protected:
    PlayerControl* Player() const {
        engine::SceneObject* o = engine::SceneManager::ActiveScene()->FindWithTag("Player");
        return o ? o->GetComponent<PlayerControl>() : nullptr;
    }
    // Counts the player's shells leaving a gun: a clone switching on.
    void NoteShots() {
        ObjectPool* pool = PoolManager::GetInstance()->FindPool(Ship::PlayerShellPath);
        if (!pool) return;
        for (const auto& ref : pool->Objects()) {
            const bool on = ref && ref->ActiveSelf();
            // A clone seen for the first time starts as off, so one that is already on counts as a
            // shot. A clone that went off and on again between two calls would be missed, hence
            // the call after each frame.
            bool& was = shellWasOn[ref.Get()];
            if (on && !was) shotTimes.push_back(engine::Time::time());
            was = on;
        }
    }
    void Frame() {
        engine::Engine::Frame(kFrame);
        NoteShots();
    }
    void Play(const std::string& line) {
        // A line may run many frames, but shots are noted only once it ends and get that later
        // time.
        const driver::StepResult r = d.Execute(line);
        ASSERT_TRUE(r.ok) << line << ": " << r.message;
        NoteShots();
    }
    // An object that cannot be found counts as not shown.
    static bool Shown(const char* path) {
        engine::SceneObject* o = engine::SceneManager::ActiveScene()->Find(path, true);
        return o && o->ActiveSelf();
    }

    // Whether each clone was active at the last look, keyed by its address.
    std::map<const engine::SceneObject*, bool> shellWasOn;
    std::vector<float> shotTimes;
    driver::ScriptDriver d{kFrame};
};

TEST_F(GamePauseUIInBattle, AVolleyUnderWayGoesOnWhereItStood) {
    // A ship whose side guns fire one after another, a quarter second apart.
    engine::PlayerPrefs::SetString("PlayerPath", "ShopShip/ShipModel_11");
    StartBattle(5);
    Frame();
    PlayerControl* player = Player();
    ASSERT_NE(player, nullptr);
    // The test rests on this mode, so another one ends it here.
    ASSERT_EQ(player->gunFireMode, 1);
    const std::size_t guns = player->gunLeftArray.size();
    ASSERT_GE(guns, 3u);
    // Attack is tried on each frame for up to 600 frames, 10 s of play, until a shot is seen. The
    // loop leaves before stepping another frame, so that only the first gun has fired.
    for (int i = 0; i < 600 && shotTimes.empty(); ++i) {
        player->Attack(1);
        NoteShots();  // the first gun fires inside Attack
        if (!shotTimes.empty()) break;
        Frame();
    }
    ASSERT_EQ(shotTimes.size(), 1u) << "the volley began";

    Play("tap GameUICanvas/PlayingUI/PauseButton");
    ASSERT_TRUE(engine::Time::paused());
    ASSERT_LT(shotTimes.size(), guns) << "paused before the volley was over";
    // The tap itself may run frames and let more guns fire, so the count is taken again here.
    const std::size_t firedBefore = shotTimes.size();
    const float stoppedAt = engine::Time::time();
    engine::SceneObject* shell = nullptr;
    for (const auto& [clone, on] : shellWasOn) {
        // Any shell still switched on will do. The map's keys are const, so the cast is needed to
        // reach its transform.
        if (on) shell = const_cast<engine::SceneObject*>(clone);
    }
    ASSERT_NE(shell, nullptr);
    const engine::Vec3 inTheAir = shell->GetTransform().Position();

    // Three seconds would be time enough for several more guns at a quarter second each.
    Play("wait 3");
    EXPECT_EQ(shotTimes.size(), firedBefore) << "no gun fires while paused";
    // The volley's routine must still be alive, only held, or nothing would fire the remaining
    // guns.
    EXPECT_TRUE(player->GetScene().Routines().IsRunning(player->oneGunFireCoroutine));
    EXPECT_EQ(shell->GetTransform().Position(), inTheAir) << "a shell in flight hangs where it was";
    EXPECT_EQ(engine::Time::time(), stoppedAt);

    Play("tap GameUICanvas/PausePanel/Card/Buttons/ResumeButton");
    for (int i = 0; i < 120 && shotTimes.size() < guns; ++i) Frame();
    ASSERT_EQ(shotTimes.size(), guns) << "the rest of the volley fired after the pause";
    for (std::size_t i = 1; i < guns; ++i) {
        const float gap = shotTimes[i] - shotTimes[i - 1];
        // A quarter second is 15 frames of 1/60 s. The limits admit 15 or 16 frames (0.267 s) but
        // not 17 (0.283 s), and the gap that spans the pause must meet them too.
        EXPECT_GE(gap, 0.249f) << i;
        EXPECT_LE(gap, 0.281f) << i << ": on the game clock the pause took no time";
    }
    EXPECT_NE(shell->GetTransform().Position(), inTheAir);
}

TEST_F(GamePauseUIInBattle, SwitchesAreKeptInTheSaveForEveryScene) {
    StartBattle(2);
    Play("frames 2");
    Play("tap GameUICanvas/PlayingUI/PauseButton");
    EXPECT_TRUE(Shown("GameUICanvas/PausePanel/Card/Music/OnButton"));
    EXPECT_TRUE(Shown("GameUICanvas/PausePanel/Card/Sound/OnButton"));
    Play("tap GameUICanvas/PausePanel/Card/Music/OnButton");
    Play("tap GameUICanvas/PausePanel/Card/Sound/OnButton");
    EXPECT_TRUE(Shown("GameUICanvas/PausePanel/Card/Music/OffButton"));
    EXPECT_FALSE(Shown("GameUICanvas/PausePanel/Card/Music/OnButton"));
    EXPECT_TRUE(Shown("GameUICanvas/PausePanel/Card/Sound/OffButton"));
    ShopData save;
    // Read from the file rather than from the running game, to prove that the taps were written
    // out.
    save.ReadSaveByXml(SaveDefaults::FilePath());
    // In the save 1 means off and 0 means on, the reverse of what MusicOnOff and SoundOnOff
    // return.
    EXPECT_EQ(save.musicOnOff, 1);
    EXPECT_EQ(save.soundOnOff, 1);
    MusicAndSoundController* sound = MusicAndSoundController::Instance.Get();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->MusicOnOff());
    EXPECT_FALSE(sound->SoundOnOff()) << "the battle's guns fall silent at once";

    // A new battle (restart) reads the switches back, and so shows them.
    engine::SceneManager::LoadScene("GameLevel_00");
    Play("frames 2");
    // Asked through Instance again, because the earlier pointer was taken before the scene was
    // reloaded.
    EXPECT_EQ(MusicAndSoundController::Instance->musicOnOff, 1);
    Play("tap GameUICanvas/PlayingUI/PauseButton");
    EXPECT_TRUE(Shown("GameUICanvas/PausePanel/Card/Music/OffButton"));
    Play("tap GameUICanvas/PausePanel/Card/Music/OffButton");
    save.ReadSaveByXml(SaveDefaults::FilePath());
    EXPECT_EQ(save.musicOnOff, 0);
    // Turning the music back on must leave the sound switch as it was.
    EXPECT_EQ(save.soundOnOff, 1);
    EXPECT_TRUE(Shown("GameUICanvas/PausePanel/Card/Music/OnButton"));
}

}  // namespace
}  // namespace battletest
