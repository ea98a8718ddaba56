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
    // Whether a step would change it: switched on, or points still fading.
    bool IsLive() const { return trail_.IsEmitting() || !trail_.Points().empty(); }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class RenderWorld;
    Trail trail_;
    bool live_ = false;  // in the render world's live list
};

}  // namespace engine
