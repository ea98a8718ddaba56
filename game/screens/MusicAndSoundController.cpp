// Music and sound switches of a scene, and the sources they gate.
#include "game/screens/MusicAndSoundController.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/DataFolder.h"

namespace {
// Plays a scene's music and effects, subject to two switches taken from the save. Awake copies the
// switches, finds the music source among the children and picks a clip by the active scene's name.
// Afterwards each play method checks the copies at the moment it is called, so a changed switch
// affects the next play and does not silence what is already sounding. In both switches 1 means
// off and any other value means on.
constexpr const char* kStartMusic = "Sounds/Musics/Music_StartBackground";
constexpr const char* kBattleMusic = "Sounds/Musics/Music_GameBackground_00";
}  // namespace

void MusicAndSoundController::DeclareFields(engine::FieldTable<MusicAndSoundController>& f) {
    f.Field("sound_ClickButton", &MusicAndSoundController::sound_ClickButton);
    f.Field("sound_OpenTips", &MusicAndSoundController::sound_OpenTips);
    f.Field("sound_GetNewShip", &MusicAndSoundController::sound_GetNewShip);
    f.Field("sound_ShipItemChoose", &MusicAndSoundController::sound_ShipItemChoose);
    f.Field("sound_NewRecord", &MusicAndSoundController::sound_NewRecord);
    f.Field("sound_GetGold", &MusicAndSoundController::sound_GetGold);
    f.Field("sound_GetLife", &MusicAndSoundController::sound_GetLife);
    f.Field("sound_Result", &MusicAndSoundController::sound_Result);
    f.Field("musicOnOff", &MusicAndSoundController::musicOnOff);
    f.Field("soundOnOff", &MusicAndSoundController::soundOnOff);
    // Methods are entered under text names, odd spellings included, so renaming one in the code
    // means keeping its string in step with whatever looks it up.
    f.Method("PlayStartGameBackgrounMusic", &MusicAndSoundController::PlayStartGameBackgrounMusic);
    f.Method("StopStartGameBackgrounMusic", &MusicAndSoundController::StopStartGameBackgrounMusic);
    f.Method("PlayClickButtonSound", &MusicAndSoundController::PlayClickButtonSound);
    f.Method("PlayerOpenTipsSound", &MusicAndSoundController::PlayerOpenTipsSound);
    f.Method("PlayGetNewShipSound", &MusicAndSoundController::PlayGetNewShipSound);
    f.Method("PlayShipItemChooseSound", &MusicAndSoundController::PlayShipItemChooseSound);
    f.Method("PlayNewRecord", &MusicAndSoundController::PlayNewRecord);
    f.Method("PlyResultUISound", &MusicAndSoundController::PlyResultUISound);
    f.Method("PlayGetGoldSound", &MusicAndSoundController::PlayGetGoldSound);
    f.Method("PlayGetLifeSound", &MusicAndSoundController::PlayGetLifeSound);
}

void MusicAndSoundController::Awake() {
    // The controller that woke last is the one found through Instance.
    Instance = this;
    BattleSound::Register(this);
    m_Transform = &GetTransform();

    saveXmlPath = engine::DataFolder::Path() + "/SaveData.xml";
    // A save that cannot be read keeps both switches on; the reader has
    // already logged what was wrong with it.
    shopData.ReadSaveByXml(saveXmlPath);
    // The save decides: values these two fields had before Awake are overwritten here.
    musicOnOff = shopData.musicOnOff;
    soundOnOff = shopData.soundOnOff;

    engine::SceneObject* musicChild = m_Transform->Owner().FindChild("Music_Background");
    music_Background = musicChild ? musicChild->GetComponent<engine::AudioSource>() : nullptr;
    if (!music_Background) {
        engine::Debug::Log(
            "MusicAndSoundController: no audio source on the child \"Music_Background\"; the scene plays no music");
    }

    // Pairs each effect's name with the address of its reference, only so that the loop below can
    // report the unset ones by name. Nothing is stored, and PlayEffect checks the source again
    // when it plays.
    const std::pair<const char*, const engine::Ref<engine::AudioSource>*> effects[] = {
        {"sound_ClickButton", &sound_ClickButton}, {"sound_OpenTips", &sound_OpenTips},
        {"sound_GetNewShip", &sound_GetNewShip},   {"sound_ShipItemChoose", &sound_ShipItemChoose},
        {"sound_NewRecord", &sound_NewRecord},     {"sound_GetGold", &sound_GetGold},
        {"sound_GetLife", &sound_GetLife},         {"sound_Result", &sound_Result}};
    for (const auto& [name, source] : effects) {
        if (!*source)
            engine::Debug::Log(std::string("MusicAndSoundController: ") + name +
                               " has no audio source; that effect stays silent");
    }

    const std::string scene = engine::SceneManager::ActiveSceneName();
    // Any other scene leaves clip null, and no music is chosen or started for it.
    const char* clip = scene == "GameStart" ? kStartMusic : scene == "GameLevel_00" ? kBattleMusic : nullptr;
    if (clip && music_Background) {
        // A source that is already awake can take the clip and play at once, through the method
        // that checks the music switch.
        if (music_Background->HasAwoken()) {
            music_Background->SetClip(clip);
            PlayStartGameBackgrounMusic();
        } else {
            // The music child wakes after its parent and would drop a clip
            // given to it now, so it is told to start by itself.
            music_Background->clip = clip;
            // A source that starts by itself does not pass through PlayStartGameBackgrounMusic, so
            // the same switch test is applied here.
            music_Background->playOnAwake = musicOnOff != 1;
        }
    }
}

bool MusicAndSoundController::MusicOnOff() const { return musicOnOff != 1; }

bool MusicAndSoundController::SoundOnOff() const { return soundOnOff != 1; }

void MusicAndSoundController::PlayStartGameBackgrounMusic() {
    if (musicOnOff == 1 || !music_Background) return;
    music_Background->Play();
}

// Does not look at the switch, so the music can still be stopped after musicOnOff has been set to
// 1.
void MusicAndSoundController::StopStartGameBackgrounMusic() {
    if (music_Background) music_Background->Stop();
}

// The one place where effects meet the sound switch: the methods below rely on it and have no test
// of their own. A missing source is passed over silently, since Awake has already logged it.
void MusicAndSoundController::PlayEffect(const engine::Ref<engine::AudioSource>& source) const {
    if (soundOnOff == 1) return;
    if (engine::AudioSource* s = source.Get()) s->Play();
}

void MusicAndSoundController::PlayClickButtonSound() { PlayEffect(sound_ClickButton); }
void MusicAndSoundController::PlayerOpenTipsSound() { PlayEffect(sound_OpenTips); }
void MusicAndSoundController::PlayGetNewShipSound() { PlayEffect(sound_GetNewShip); }
void MusicAndSoundController::PlayShipItemChooseSound() { PlayEffect(sound_ShipItemChoose); }
void MusicAndSoundController::PlayNewRecord() { PlayEffect(sound_NewRecord); }
void MusicAndSoundController::PlyResultUISound() { PlayEffect(sound_Result); }
void MusicAndSoundController::PlayGetGoldSound() { PlayEffect(sound_GetGold); }
void MusicAndSoundController::PlayGetLifeSound() { PlayEffect(sound_GetLife); }
