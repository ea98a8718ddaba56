// Stepping the scene's live effects.
#include "engine/render/components/RenderWorld.h"

#include "engine/core/Time.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/TrailRenderer.h"

namespace engine {

// Keeps the live lists in agreement with each effect's live_ flag, which is true just while its
// pointer sits in that list. MarkLive adds, and the flag stops a second entry that would step an
// effect twice a frame. OnFrameEnd drops the idle ones, and Remove clears both lists so that no
// stale pointer is stepped.
void RenderWorld::Remove(ParticleSystem* p) {
    Erase(particles_, p);
    if (p->live_) {
        Erase(liveParticles_, p);
        p->live_ = false;
    }
}

void RenderWorld::Remove(TrailRenderer* t) {
    Erase(trails_, t);
    if (t->live_) {
        Erase(liveTrails_, t);
        t->live_ = false;
    }
}

void RenderWorld::MarkLive(ParticleSystem* p) {
    if (p->live_) return;
    p->live_ = true;
    liveParticles_.push_back(p);
}

void RenderWorld::MarkLive(TrailRenderer* t) {
    if (t->live_) return;
    t->live_ = true;
    liveTrails_.push_back(t);
}

void RenderWorld::OnFrameEnd() {
    // Each effect steps on its own, so the order of the live lists is free.
    const float dt = Time::deltaTime();
    // Survivors slide down in place: with A, B, C live and B finished, C lands in slot 1 and the
    // resize to 2 cuts the tail.
    std::size_t kept = 0;
    for (ParticleSystem* p : liveParticles_) {
        p->Simulate(dt);
        if (p->Emitter().IsAlive()) {
            liveParticles_[kept++] = p;
        } else {
            p->live_ = false;
        }
    }
    liveParticles_.resize(kept);
    kept = 0;
    for (TrailRenderer* t : liveTrails_) {
        t->Simulate(dt);
        if (t->IsLive()) {
            liveTrails_[kept++] = t;
        } else {
            t->live_ = false;
        }
    }
    liveTrails_.resize(kept);
}

}  // namespace engine
