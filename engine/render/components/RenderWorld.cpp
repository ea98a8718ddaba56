// Stepping the scene's effects.
#include "engine/render/components/RenderWorld.h"

#include "engine/core/Time.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/TrailRenderer.h"

namespace engine {

void RenderWorld::OnFrameEnd() {
    float dt = Time::deltaTime();
    for (ParticleSystem* p : particles_) p->Simulate(dt);
    for (TrailRenderer* t : trails_) t->Simulate(dt);
}

}  // namespace engine
