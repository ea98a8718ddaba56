// Cloning and filling a listing panel's rows.
#include "game/screens/PanelRows.h"

#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace panel_rows {

// Clones a row template under a list, stacks it by index and fills its labels by child name.
// AddRow returns null when the template cannot be instantiated, so its result must be checked
// before SetText takes the row by reference.
engine::SceneObject* AddRow(engine::SceneObject& list, const std::string& rowTemplate, int index, float rowHeight,
                            const std::string& name, const char* owner) {
    engine::SceneObject* row = engine::SceneBuilder::Instantiate(rowTemplate, &list.GetTransform());
    if (!row) {
        engine::Debug::Log(std::string(owner) + ": no row template \"" + rowTemplate + "\"; the panel lists nothing");
        return nullptr;
    }
    row->SetName(name);
    if (auto* rect = row->GetComponent<engine::RectTransform>()) {
        // Offsets go negative to stack downwards: with rowHeight 40, index 2 lands at y = -80.
        rect->anchoredPosition = {0, -rowHeight * static_cast<float>(index)};
    }
    return row;
}

// A missing child, or one without a Text, is passed over silently.
void SetText(engine::SceneObject& row, const char* child, const std::string& text) {
    engine::Transform* t = row.GetTransform().Find(child);
    auto* label = t ? t->Owner().GetComponent<engine::Text>() : nullptr;
    if (label) label->text = text;
}

}  // namespace panel_rows
