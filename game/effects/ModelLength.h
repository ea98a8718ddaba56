// The length a ship model says it has: the longest "length=" among the
// meshes under it (hidden ones too), or 0 when none says.
#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/components/MeshRenderer.h"

// `scratch` is only the list the search fills, kept by the caller so that
// measuring again makes no new one.
float ModelLength(engine::Transform& model, std::vector<engine::MeshRenderer*>& scratch);
