// Watching the spawner for new waves and sunk ships.
#include "game/screens/WaveTallyUI.h"

#include <string>

#include "game/battle/EnemyControl.h"
#include "game/screens/GameUIManger.h"

void WaveTallyUI::DeclareFields(engine::FieldTable<WaveTallyUI>& f) {
    f.Field("waveBanner", &WaveTallyUI::waveBanner)
        .Field("waveBannerText", &WaveTallyUI::waveBannerText)
        .Field("waveCounterText", &WaveTallyUI::waveCounterText)
        .Field("sunkCounterText", &WaveTallyUI::sunkCounterText)
        .Field("bannerSeconds", &WaveTallyUI::bannerSeconds)
        .Field("shownWave", &WaveTallyUI::shownWave)
        .Field("sunkCount", &WaveTallyUI::sunkCount);
}

void WaveTallyUI::Awake() {
    if (engine::SceneObject* banner = waveBanner.Get()) banner->SetActive(false);
    ShowCounters();
}

void WaveTallyUI::Update() {
    const EnemyControl* spawner = EnemyControl::Instance.Get();
    if (!spawner) return;
    // Each sinking takes one off the wave's count of ships still to sink.
    // Ships sink in the physics steps, before this; a wave starts in the
    // spawner's tick, after it, so sinkings since then are counted from the
    // new wave's full count.
    const int left = spawner->correntWaveEnemySum;
    const int wave = spawner->currentWaveNumber;
    const int from = wave == seenWave_ ? seenSum_ : spawner->waveData.WaveAt(wave).WaveSumNumber();
    if (left < from) {
        sunkCount += from - left;
        ShowCounters();
    }
    seenSum_ = left;
    if (wave != seenWave_) {
        seenWave_ = wave;
        ShowBanner(wave + 1);
    }
    // The result screen tells the end of the battle; the banner gives way.
    const GameUIManger* hud = GameUIManger::Instance.Get();
    if (hud && hud->resultUI && hud->resultUI->ActiveSelf()) {
        if (engine::SceneObject* banner = waveBanner.Get()) banner->SetActive(false);
    }
}

void WaveTallyUI::ShowBanner(int wave) {
    shownWave = wave;
    ShowCounters();
    if (waveBannerText) waveBannerText->text = "WAVE " + std::to_string(wave);
    engine::SceneObject* banner = waveBanner.Get();
    if (!banner) return;
    // Shown afresh, so its animation plays from the start.
    banner->SetActive(false);
    banner->SetActive(true);
    StopRoutine(hideBannerCoroutine);
    hideBannerCoroutine = StartRoutine(HideBanner(bannerSeconds));
}

engine::Routine WaveTallyUI::HideBanner(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (engine::SceneObject* banner = waveBanner.Get()) banner->SetActive(false);
}

void WaveTallyUI::ShowCounters() {
    if (waveCounterText) waveCounterText->text = "WAVE " + std::to_string(shownWave > 0 ? shownWave : 1);
    if (sunkCounterText) sunkCounterText->text = std::to_string(sunkCount) + " SUNK";
}
