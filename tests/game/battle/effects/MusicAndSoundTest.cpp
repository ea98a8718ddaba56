// Music and sound switches: which music a scene starts, the switches read
// from the save, the eight effects gated by the sound switch, and missing
// sources staying silent.
#include <string>

#include "EffectsFixture.h"
#include "engine/core/Scene.h"
#include "game/data/SaveDefaults.h"
#include "game/screens/MusicAndSoundController.h"

namespace {

// Builds a small scene around the MusicAndSound template, loads it, and asks the controller's
// audio sources which of them are playing. The order matters: tones and template are written in
// SetUp, the save comes next, and the scene is loaded last, since the controller has the save's
// switches by the time loading is done. In both switches "0" means on and "1" means off. Later
// tests change the music switch on the live controller, or leave out sources and spoil the save.
const char* const kClips[] = {"Sounds/Musics/Music_StartBackground",
                              "Sounds/Musics/Music_GameBackground_00",
                              "Sounds/Effects/ClickButton",
                              "Sounds/Effects/OpenTips",
                              "Sounds/Effects/GetNewShip",
                              "Sounds/Effects/ShipItemChoose",
                              "Sounds/Effects/NewRecord",
                              "Sounds/Effects/GetGold",
                              "Sounds/Effects/GetLife",
                              "Sounds/Effects/Result"};

class MusicAndSoundTest : public EffectsFixture {
protected:
    // The base SetUp goes first, as the tones and the template are written into the content folder
    // it prepares. Two seconds keep a tone sounding well past the checks that follow its start.
    void SetUp() override {
        EffectsFixture::SetUp();
        for (const char* clip : kClips) WriteTone(clip, 2.0f);
        CopyTemplate("Prefabs/MusicAndSound");
    }
    // Edits the default save in place. The count 14 is the length of "<MusicOnOff>0<", and of its
    // sound counterpart, so the closing tag stays whole. Both switches must be 0 in the default
    // text; otherwise find fails and replace throws.
    void WriteSave(const std::string& music, const std::string& sound) {
        std::string save(SaveDefaults::Content);
        save.replace(save.find("<MusicOnOff>0<"), 14, "<MusicOnOff>" + music + "<");
        save.replace(save.find("<SoundOnOff>0<"), 14, "<SoundOnOff>" + sound + "<");
        data.Write("SaveData.xml", save);
    }
    // Instance is read after the scene has loaded, because loading is what creates the controller.
    // Each call loads a scene anew, so the loops take a new reference every round.
    MusicAndSoundController& Open(const std::string& sceneName) {
        WriteScene(sceneName, "<Instance template=\"Prefabs/MusicAndSound\"/>\n");
        LoadScene(sceneName);
        MusicAndSoundController* controller = MusicAndSoundController::Instance;
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
};

// The clip is expected even where playing is false: with music off, the scene's source still holds
// its music and is merely silent.
struct MusicCase {
    const char* scene;
    const char* musicSwitch;
    const char* clip;
    bool playing;
};

TEST_F(MusicAndSoundTest, EachSceneStartsItsOwnMusicUnlessMusicIsOff) {
    // The row with "2" shows that any value other than 1 counts as on. The loading scene has no
    // music of its own, so its clip stays empty even with the switch on.
    const MusicCase cases[] = {
        {"GameStart", "0", "Sounds/Musics/Music_StartBackground", true},
        {"GameLevel_00", "0", "Sounds/Musics/Music_GameBackground_00", true},
        {"GameStart", "1", "Sounds/Musics/Music_StartBackground", false},
        {"GameLevel_00", "1", "Sounds/Musics/Music_GameBackground_00", false},
        {"GameLevel_00", "2", "Sounds/Musics/Music_GameBackground_00", true},
        {"PublicLoading", "0", "", false},
    };
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " with music " + c.musicSwitch);
        WriteSave(c.musicSwitch, "0");
        MusicAndSoundController& controller = Open(c.scene);
        ASSERT_TRUE(controller.music_Background);
        EXPECT_EQ(controller.music_Background->clip, c.clip);
        EXPECT_EQ(controller.music_Background->isPlaying(), c.playing);
        // Wrapping one side in a std::string compares the characters; two plain char pointers
        // would compare addresses.
        EXPECT_EQ(controller.MusicOnOff(), c.musicSwitch != std::string("1"));
        EXPECT_EQ(controller.saveXmlPath, data.Path() + "/SaveData.xml");
    }
}

TEST_F(MusicAndSoundTest, StopSilencesWhateverTheSwitchAndPlayRestartsOnlyWhenOn) {
    WriteSave("0", "0");
    MusicAndSoundController& controller = Open("GameStart");
    // Lets the music run for half a second, so the stop below acts on a source already under way.
    Frames(25);
    // Played once through, so how long it sounds shows where it started.
    controller.music_Background->loop = false;
    // Set on the live controller, not in the save, so the play call must look at the switch each
    // time. Stopping has to work even though the switch is already off.
    controller.musicOnOff = 1;
    controller.StopStartGameBackgrounMusic();
    EXPECT_FALSE(controller.music_Background->isPlaying());
    controller.PlayStartGameBackgrounMusic();
    EXPECT_FALSE(controller.music_Background->isPlaying());
    controller.musicOnOff = 0;
    controller.PlayStartGameBackgrounMusic();
    EXPECT_TRUE(controller.music_Background->isPlaying());
    // 1.5 s into the 2 s tone, playing again starts it from its beginning.
    Frames(75);
    controller.PlayStartGameBackgrounMusic();
    Frames(75);
    // Left alone, the 2 s tone would have ended half a second into these last 75 frames. Started
    // again, it is 1.5 s in and still sounding.
    EXPECT_TRUE(controller.music_Background->isPlaying());
}

TEST_F(MusicAndSoundTest, EffectsSoundOnlyWhileSoundIsOn) {
    using Play = void (MusicAndSoundController::*)();
    // Pairs a play method with the source it should start, both as pointers to members, so one
    // loop can check every effect on whichever controller is open.
    struct Effect {
        Play play;
        engine::Ref<engine::AudioSource> MusicAndSoundController::*source;
    };
    const Effect effects[] = {
        {&MusicAndSoundController::PlayClickButtonSound, &MusicAndSoundController::sound_ClickButton},
        {&MusicAndSoundController::PlayerOpenTipsSound, &MusicAndSoundController::sound_OpenTips},
        {&MusicAndSoundController::PlayGetNewShipSound, &MusicAndSoundController::sound_GetNewShip},
        {&MusicAndSoundController::PlayShipItemChooseSound, &MusicAndSoundController::sound_ShipItemChoose},
        {&MusicAndSoundController::PlayNewRecord, &MusicAndSoundController::sound_NewRecord},
        {&MusicAndSoundController::PlyResultUISound, &MusicAndSoundController::sound_Result},
        {&MusicAndSoundController::PlayGetGoldSound, &MusicAndSoundController::sound_GetGold},
        {&MusicAndSoundController::PlayGetLifeSound, &MusicAndSoundController::sound_GetLife},
    };
    for (const char* soundSwitch : {"0", "1"}) {
        SCOPED_TRACE(std::string("sound switch ") + soundSwitch);
        // Music stays on in both rounds, so silence in the second comes from the sound switch
        // alone.
        WriteSave("0", soundSwitch);
        MusicAndSoundController& controller = Open("GameLevel_00");
        const bool on = soundSwitch == std::string("0");
        EXPECT_EQ(controller.SoundOnOff(), on);
        for (const Effect& e : effects) {
            engine::AudioSource* source = (controller.*e.source).Get();
            ASSERT_NE(source, nullptr);
            (controller.*e.play)();
            // With the switch off the call must leave the source silent; with it on, the source
            // must be playing straight after the call.
            EXPECT_EQ(source->isPlaying(), on) << source->clip;
            // Only its own source sounds.
            source->Stop();
        }
    }
}

TEST_F(MusicAndSoundTest, MissingSourcesAndAnUnreadableSaveStaySilentAndSayWhy) {
    data.Write("SaveData.xml", "not a save");
    // Only the gold effect is given a source, through a path from the scene's root. The background
    // music and the other effects have none.
    WriteScene("GameLevel_00", R"(<Object name="Sound"><MusicAndSoundController sound_GetGold="Sound/Gold"/>
  <Object name="Gold"><AudioSource clip="Sounds/Effects/GetGold"/></Object>
</Object>
)");
    LoadScene("GameLevel_00");
    MusicAndSoundController* controller = MusicAndSoundController::Instance;
    ASSERT_NE(controller, nullptr);
    // A save that can't be read leaves music on.
    EXPECT_TRUE(controller->MusicOnOff());
    EXPECT_TRUE(log.Contains("no audio source on the child \"Music_Background\""));
    EXPECT_TRUE(log.Contains("sound_GetLife has no audio source"));
    // The first two calls have no source to play and must simply return. The gold call then shows
    // that the one source present still works, and that sound is on without a readable save.
    controller->PlayStartGameBackgrounMusic();
    controller->PlayGetLifeSound();
    controller->PlayGetGoldSound();
    EXPECT_TRUE(controller->sound_GetGold->isPlaying());
}

}  // namespace
