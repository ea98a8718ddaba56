// The best runs, one row each.
#include "game/screens/BestRunsPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/MusicAndSoundController.h"
#include "game/screens/PanelRows.h"

using panel_rows::SetText;

// Awake makes the rows once and keeps them in rows_; Show, run each time the panel is enabled,
// reads the file and refills them. Show relies on Awake having run first, since it makes no rows
// itself. Close only deactivates the object, which is why the next opening reads the file again.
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
    // All the rows are made up front, as many as BestRuns::Kept. A row that cannot be made ends
    // the loop, and Show then works with those made before it.
    for (std::size_t i = 0; i < BestRuns::Kept; ++i) {
        engine::SceneObject* row = panel_rows::AddRow(*list, rowTemplate, static_cast<int>(i), rowHeight,
                                                      "Row" + std::to_string(i + 1), "best runs");
        if (!row) return;
        // The first, third and fifth rows carry the stripe, and so on down. Show hides rows from
        // the bottom, so the pattern stays unbroken.
        if (engine::Transform* stripe = row->GetTransform().Find("Stripe")) stripe->Owner().SetActive(i % 2 == 0);
        rows_.emplace_back(row);
    }
}

void BestRunsPanel::Show() {
    const std::vector<BestRun> runs = BestRuns::Read(BestRuns::FilePath());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        engine::SceneObject* row = rows_[i].Get();
        // A row whose object is gone is skipped, and the rows after it keep their ranks.
        if (!row) continue;
        row->SetActive(i < runs.size());
        // The rank is the place in the list plus one, with no sorting here, so the order comes
        // from BestRuns::Read. With 3 runs, ranks 1 to 3 are shown and the other rows are hidden.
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
