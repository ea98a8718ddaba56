// A group of look variants (emoticons, eyeshades, hats) of which exactly
// one child is shown at a time, picked at random.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class RandomSelectionShow : public engine::Behaviour {
public:
    engine::Transform* m_Transform = nullptr;
    // The children at creation, in child order.
    std::vector<engine::Ref<engine::SceneObject>> childGoArray;

    void Awake() override;
    void Start() override { RandomSelectionChildShow(); }

    // Hides every variant and shows one, uniformly at random (possibly the
    // one shown before). A group without children shows nothing.
    void RandomSelectionChildShow();

    static void DeclareFields(engine::FieldTable<RandomSelectionShow>& f) {
        f.Method("RandomSelectionChildShow", &RandomSelectionShow::RandomSelectionChildShow);
    }
};
