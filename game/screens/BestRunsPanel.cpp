// The best runs, one row each.
#include "game/screens/BestRunsPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/MusicAndSoundController.h"

namespace {

void SetText(engine::SceneObject& row, const char* child, const std::string& text) {
    engine::Transform* t = row.GetTransform().Find(child);
    engine::Text* label = t ? t->Owner().GetComponent<engine::Text>() : nullptr;
    if (label) label->text = text;
}

}  // namespace

void BestRunsPanel::DeclareFields(engine::FieldTable<BestRunsPanel>& f) {
    f.Field("rows", &BestRunsPanel::rows)
        .Field("rowTemplate", &BestRunsPanel::rowTemplate)
        .Field("rowHeight", &BestRunsPanel::rowHeight)
        .Field("emptyNote", &BestRunsPanel::emptyNote)
        .Field("closeButton", &BestRunsPanel::closeButton);
    f.Method("Close", &BestRunsPanel::Close);
}

void BestRunsPanel::Awake() {
    if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
    engine::SceneObject* list = rows.Get();
    if (!list) {
        engine::Debug::Log("best runs: the panel has no rows to fill; it shows none");
        return;
    }
    for (std::size_t i = 0; i < BestRuns::Kept; ++i) {
        engine::SceneObject* row = engine::SceneBuilder::Instantiate(rowTemplate, &list->GetTransform());
        if (!row) {
            engine::Debug::Log("best runs: no row template \"" + rowTemplate + "\"; the panel shows no runs");
            return;
        }
        row->SetName("Row" + std::to_string(i + 1));
        if (engine::RectTransform* rect = row->GetComponent<engine::RectTransform>()) {
            rect->anchoredPosition = {0, -rowHeight * static_cast<float>(i)};
        }
        if (engine::Transform* stripe = row->GetTransform().Find("Stripe")) stripe->Owner().SetActive(i % 2 == 0);
        rows_.emplace_back(row);
    }
}

void BestRunsPanel::Show() {
    const std::vector<BestRun> runs = BestRuns::Read(BestRuns::FilePath());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        engine::SceneObject* row = rows_[i].Get();
        if (!row) continue;
        row->SetActive(i < runs.size());
        if (i < runs.size()) Fill(*row, i + 1, runs[i]);
    }
    if (engine::SceneObject* note = emptyNote.Get()) note->SetActive(runs.empty());
}

void BestRunsPanel::Fill(engine::SceneObject& row, std::size_t rank, const BestRun& run) {
    SetText(row, "Rank", std::to_string(rank));
    SetText(row, "Score", std::to_string(run.score));
    SetText(row, "Ship", run.ship);
    SetText(row, "Waves", std::to_string(run.waves));
    SetText(row, "Date", run.DateText());
}

void BestRunsPanel::Close() {
    if (MusicAndSoundController* sound = MusicAndSoundController::Instance) sound->PlayClickButtonSound();
    GetSceneObject().SetActive(false);
}
