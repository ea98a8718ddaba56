// The rows of a listing panel (the best runs, the shipped libraries): one
// row cloned from its template under the list, stacked downwards from the
// top, and the labels of a row set by their child's name.
#pragma once

#include <string>

#include "engine/core/SceneObject.h"

namespace panel_rows {

// Row `index` (0 at the top) of `rowHeight` canvas units under `list`,
// named `name`; null, logged under `owner`, when the template is missing.
engine::SceneObject* AddRow(engine::SceneObject& list, const std::string& rowTemplate, int index, float rowHeight,
                            const std::string& name, const char* owner);
// Sets the text of the label `child` of `row`, when it has one.
void SetText(engine::SceneObject& row, const char* child, const std::string& text);

}  // namespace panel_rows
