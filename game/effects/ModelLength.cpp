/*
 * Takes the largest "length" the mesh library gives for a model's renderers, never below 0;
 * `scratch` is cleared and refilled.
 */
#include "game/effects/ModelLength.h"

#include <algorithm>

#include "engine/render/components/MeshLibrary.h"

float ModelLength(engine::Transform& model, std::vector<engine::MeshRenderer*>& scratch) {
    scratch.clear();
    model.Owner().GetComponentsInChildren(scratch, true);
    float longest = 0;
    for (engine::MeshRenderer* r : scratch) longest = std::max(longest, engine::MeshLibrary::Number(r->mesh, "length", 0));
    return longest;
}
