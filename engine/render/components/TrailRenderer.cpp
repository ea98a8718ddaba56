// Trails as components.
#include "engine/render/components/TrailRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/components/RenderWorld.h"

namespace engine {

void TrailRenderer::Awake() {
    TrailSettings s;
    s.time = time;
    s.minVertexDistance = minVertexDistance;
    s.widthStart = width.x;
    s.widthEnd = width.y;
    s.colourStart = colorStart.ToVec4();
    s.colourEnd = colorEnd.ToVec4();
    s.maxPoints = maxPoints;
    s.blend = additive ? BlendMode::Additive : BlendMode::Alpha;
    s.flat = flat;
    trail_ = Trail(s);
    RenderWorld& world = GetScene().System<RenderWorld>();
    world.Add(this);
    world.MarkLive(this);
}

void TrailRenderer::OnEnable() {
    trail_.Clear();
    // Only switching on makes a trail emit again: that is when it rejoins
    // the step.
    GetScene().System<RenderWorld>().MarkLive(this);
}

void TrailRenderer::OnDestroy() { GetScene().System<RenderWorld>().Remove(this); }

void TrailRenderer::Simulate(float dt) {
    // Off, the head stays put and what was drawn fades away: the trail does
    // not look at where its object is.
    const bool on = IsActiveAndEnabled();
    trail_.SetEmitting(on);
    trail_.Update(on ? GetTransform().Position() : Vec3(0.0f), dt);
}

}  // namespace engine
