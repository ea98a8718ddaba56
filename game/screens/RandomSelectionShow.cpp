// Picking the shown variant of a group.
#include "game/screens/RandomSelectionShow.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

// Records the children once and hides them, so that Start can then switch on one at random. Each
// later pick first hides the recorded children, then draws an index over the current child count
// and looks it up in the recorded list.
void RandomSelectionShow::Awake() {
    m_Transform = &GetTransform();
    childGoArray.clear();
    for (engine::Transform* child : m_Transform->Children()) {
        childGoArray.emplace_back(&child->Owner());
        child->Owner().SetActive(false);
    }
}

void RandomSelectionShow::RandomSelectionChildShow() {
    for (const engine::Ref<engine::SceneObject>& child : childGoArray) {
        if (engine::SceneObject* obj = child.Get()) obj->SetActive(false);
    }
    if (!m_Transform) return;
    const int count = static_cast<int>(m_Transform->ChildCount());
    if (count == 0) return;
    const int pick = engine::Random::Range(0, count);
    // A child added after Awake raises the count but not the list, so the drawn index is checked
    // against the list's size.
    engine::SceneObject* chosen = pick < static_cast<int>(childGoArray.size()) ? childGoArray[pick].Get() : nullptr;
    if (!chosen) {
        engine::Debug::Log("RandomSelectionShow on '" + GetSceneObject().Name() + "': variant " + std::to_string(pick) +
                           " was not among its children at creation; none shown");
        return;
    }
    chosen->SetActive(true);
}
