// The battle's own story on the HUD: a "WAVE n" banner as each wave of the
// spawner starts, and a small wave and sunk-ships counter in the top left
// corner. It only watches the spawner, once a frame; it changes nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class WaveTallyUI : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> waveBanner;
    engine::Ref<engine::Text> waveBannerText;
    engine::Ref<engine::Text> waveCounterText;
    engine::Ref<engine::Text> sunkCounterText;
    // How long the banner stays, in seconds of the game clock.
    float bannerSeconds = 2.2f;
    // Waves as the player counts them: the spawner's first wave is wave 1.
    int shownWave = 0;
    int sunkCount = 0;
    engine::RoutineHandle hideBannerCoroutine;

    static void DeclareFields(engine::FieldTable<WaveTallyUI>& f);

    void Awake() override;
    void Update() override;

private:
    void ShowBanner(int wave);
    engine::Routine HideBanner(float delay);
    void ShowCounters();

    int seenWave_ = -1;
    int seenSum_ = 0;
};
