// Keeps its object riding the built-in sea's swell: every frame, after the
// game has moved and turned it, it settles on the water under it, keeping
// the heading it was given. A hull of `length` (world units, bow to stern)
// lies along the line that best fits the water at its bow, middle and stern,
// so a long ship over a short swell bares neither end; a point (length 0)
// rides the water's height and slope at its place. `lean` is how much of
// that pitch and roll it takes (0: stays level); `rideHeight` lifts it. A
// ship at anchor rises, falls and rocks with the waves instead of the water
// washing up and down a level hull and baring its keel in the troughs.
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
    float lean = 1;
    float length = 0;

    static void DeclareFields(FieldTable<FloatOnSea>& f) {
        f.Field("sea", &FloatOnSea::sea).Field("rideHeight", &FloatOnSea::rideHeight);
        f.Field("lean", &FloatOnSea::lean, {0, 1}).Field("length", &FloatOnSea::length, {0, 1000});
    }

    void LateUpdate() override;
};

}  // namespace engine
