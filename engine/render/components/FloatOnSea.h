// Keeps its object riding the built-in sea's swell: every frame, after the
// game has moved it, its height becomes the water's at its place plus
// `rideHeight`, so a ship at anchor rises and falls with the waves instead
// of the water washing up and down its hull.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/render/components/MeshRenderer.h"

namespace engine {

class FloatOnSea : public Behaviour {
public:
    // The sea whose wave height it rides; none: the built-in sea's own.
    Ref<MeshRenderer> sea;
    float rideHeight = 0;

    static void DeclareFields(FieldTable<FloatOnSea>& f) {
        f.Field("sea", &FloatOnSea::sea).Field("rideHeight", &FloatOnSea::rideHeight);
    }

    void LateUpdate() override;
};

}  // namespace engine
