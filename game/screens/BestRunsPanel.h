// The harbour's RANK panel: the player's own ten best runs (score, ship,
// waves reached and date), read from the save folder each time it opens,
// or a line saying there are none yet. Its close button (or the back
// button) puts it away.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/data/BestRuns.h"

class BestRunsPanel : public engine::Behaviour {
public:
    // Where the rows go, one under the other from the top.
    engine::Ref<engine::SceneObject> rows;
    // The template of one row: children Rank, Score, Ship, Waves and Date
    // with a text each, and a Stripe shown on every other row.
    std::string rowTemplate;
    float rowHeight = 52;
    engine::Ref<engine::SceneObject> emptyNote;
    engine::Ref<engine::Button> closeButton;

    static void DeclareFields(engine::FieldTable<BestRunsPanel>& f);

    void Awake() override;
    void OnEnable() override { Show(); }

    // Fills the rows from the file.
    void Show();
    void Close();

private:
    void Fill(engine::SceneObject& row, std::size_t rank, const BestRun& run);

    std::vector<engine::Ref<engine::SceneObject>> rows_;
};
