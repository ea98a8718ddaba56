// The one player of the background music and the sound effects of a scene,
// holding the music and sound switches read from the save file.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/battle/BattleSound.h"
#include "game/data/ShopData.h"

class MusicAndSoundController : public engine::Behaviour, public BattleSound {
public:
    // The most recently created controller; null once its scene is gone.
    static inline engine::Ref<MusicAndSoundController> Instance;

    engine::Transform* m_Transform = nullptr;
    engine::Ref<engine::AudioSource> music_Background;
    engine::Ref<engine::AudioSource> sound_ClickButton;
    engine::Ref<engine::AudioSource> sound_OpenTips;
    engine::Ref<engine::AudioSource> sound_GetNewShip;
    engine::Ref<engine::AudioSource> sound_ShipItemChoose;
    engine::Ref<engine::AudioSource> sound_NewRecord;
    engine::Ref<engine::AudioSource> sound_GetGold;
    engine::Ref<engine::AudioSource> sound_GetLife;
    engine::Ref<engine::AudioSource> sound_Result;
    // 1 is off; every other value is on.
    std::int32_t musicOnOff = 0;
    std::int32_t soundOnOff = 0;
    std::string saveXmlPath;
    ShopData shopData;

    static void DeclareFields(engine::FieldTable<MusicAndSoundController>& f);

    void Awake() override;
    void OnDestroy() override { BattleSound::Leave(this); }

    bool MusicOnOff() const;
    bool SoundOnOff() const;

    void PlayStartGameBackgrounMusic();
    void StopStartGameBackgrounMusic();

    void PlayClickButtonSound();
    void PlayerOpenTipsSound();
    void PlayGetNewShipSound();
    void PlayShipItemChooseSound();
    void PlayNewRecord();
    void PlyResultUISound();
    void PlayGetGoldSound();
    void PlayGetLifeSound();

    // What the battle's ships and pick-ups ask of it.
    bool EffectsOn() const override { return SoundOnOff(); }
    void GoldChime() override { PlayGetGoldSound(); }
    void RepairChime() override { PlayGetLifeSound(); }

private:
    void PlayEffect(const engine::Ref<engine::AudioSource>& source) const;
};
