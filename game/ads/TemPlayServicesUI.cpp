// The play-services test panel's buttons and score label.
#include "game/ads/TemPlayServicesUI.h"

#include <string>

#include "engine/core/Log.h"

// Binds six buttons to their handlers and keeps a score that two of them change: one adds 1, the
// other returns it to 0, and both then rewrite the label. The other four handlers are empty.
// Counter outlives the panel and Start does not write the label, so a carried-over count first
// appears after a score button is pressed.
void TemPlayServicesUI::DeclareFields(engine::FieldTable<TemPlayServicesUI>& f) {
    f.Field("text_Score", &TemPlayServicesUI::text_Score);
    f.Field("rankingButton", &TemPlayServicesUI::rankingButton);
    f.Field("achievementButton", &TemPlayServicesUI::achievementButton);
    f.Field("getScoreButton", &TemPlayServicesUI::getScoreButton);
    f.Field("restartButton", &TemPlayServicesUI::restartButton);
    f.Field("incrementButton", &TemPlayServicesUI::incrementButton);
    f.Field("unlockButton", &TemPlayServicesUI::unlockButton);
}

void TemPlayServicesUI::Start() {
    struct Binding {
        engine::Button* button;
        void (TemPlayServicesUI::*handler)();
        const char* field;
    };
    const Binding bindings[] = {
        {rankingButton.Get(), &TemPlayServicesUI::RankingButton, "rankingButton"},
        {achievementButton.Get(), &TemPlayServicesUI::AchievementButton, "achievementButton"},
        {getScoreButton.Get(), &TemPlayServicesUI::GetScoreButton, "getScoreButton"},
        {restartButton.Get(), &TemPlayServicesUI::RestartButton, "restartButton"},
        {incrementButton.Get(), &TemPlayServicesUI::IncrementButton, "incrementButton"},
        {unlockButton.Get(), &TemPlayServicesUI::UnlockButton, "unlockButton"},
    };
    for (const Binding& binding : bindings) {
        // A missing button is logged by its field name and skipped, leaving the others working.
        if (!binding.button) {
            engine::Debug::Log(std::string("play services panel: ") + binding.field + " is not set");
            continue;
        }
        // Copies the member pointer, since the local array ends with Start.
        binding.button->onClick.AddListener([this, handler = binding.handler] { (this->*handler)(); });
    }
}

void TemPlayServicesUI::GetScoreButton() {
    Counter = Counter + 1;
    UpdateTextScore();
}

void TemPlayServicesUI::RestartButton() {
    Counter = 0;
    UpdateTextScore();
}

// Call after each change to Counter; without a label the count still changes.
void TemPlayServicesUI::UpdateTextScore() {
    if (engine::Text* text = text_Score.Get()) text->text = std::to_string(Counter);
}
