// The play-services test panel: a score counter kept for the life of the
// app, and ranking, achievement, increment and unlock buttons that only
// mark where a games service would be called.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class TemPlayServicesUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text_Score;
    engine::Ref<engine::Button> rankingButton;
    engine::Ref<engine::Button> achievementButton;
    engine::Ref<engine::Button> getScoreButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> incrementButton;
    engine::Ref<engine::Button> unlockButton;

    // Shared by every panel and kept across scene loads.
    static inline int Counter = 0;

    static void DeclareFields(engine::FieldTable<TemPlayServicesUI>& f);

    void Start() override;

    void RankingButton() {}
    void AchievementButton() {}
    void IncrementButton() {}
    void UnlockButton() {}
    void GetScoreButton();
    void RestartButton();
    void UpdateTextScore();
};
