// A trail behind a moving object (shell trails, wakes). Switching it on
// starts a fresh trail at the object, so a pooled shell fired again does
// not draw a streak from where it last fell.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Trail.h"

namespace engine {

class TrailRenderer : public Behaviour {
public:
    float time = 0.6f;
    float minVertexDistance = 0.4f;
    Vec2 width{0.3f, 0};  // start end
    Color colorStart{1, 1, 1, 1};
    Color colorEnd{1, 1, 1, 0};
    bool additive = false;
    bool flat = false;
    int maxPoints = 64;

    static void DeclareFields(FieldTable<TrailRenderer>& f) {
        f.Field("time", &TrailRenderer::time).Field("minVertexDistance", &TrailRenderer::minVertexDistance);
        f.Field("width", &TrailRenderer::width).Field("colorStart", &TrailRenderer::colorStart);
        f.Field("colorEnd", &TrailRenderer::colorEnd).Field("additive", &TrailRenderer::additive);
        f.Field("flat", &TrailRenderer::flat).Field("maxPoints", &TrailRenderer::maxPoints, {2, 4096});
    }

    const Trail& GetTrail() const { return trail_; }
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override { trail_.Clear(); }
    void OnDestroy() override;

private:
    Trail trail_;
};

}  // namespace engine
