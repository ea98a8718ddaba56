// Everything a scene draws, kept in lists: mesh renderers and the groups
// that merge them, particle systems and trails. It steps particles and trails every frame (headless
// too, so timings hold without a screen); a renderer walks the lists.
// A battle keeps thousands of pooled effects of which a few hundred play,
// so the step walks only the live ones: a particle system joins when it
// plays and a trail when it is switched on, and each leaves once a step has
// left it nothing to do (no emission and no particle; switched off with no
// point left).
#pragma once

#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

class Scene;
class MeshGroup;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;

class RenderWorld : public SceneSystem {
public:
    explicit RenderWorld(Scene&) {
        meshes_.reserve(512);
        particles_.reserve(256);
        trails_.reserve(128);
        liveParticles_.reserve(256);
        liveTrails_.reserve(128);
    }

    void Add(MeshRenderer* r) { meshes_.push_back(r); }
    void Add(MeshGroup* g) { groups_.push_back(g); }
    void Remove(MeshGroup* g) { Erase(groups_, g); }
    void Add(ParticleSystem* p) { particles_.push_back(p); }
    void Add(TrailRenderer* t) { trails_.push_back(t); }
    void Remove(MeshRenderer* r) { Erase(meshes_, r); }
    void Remove(ParticleSystem* p);
    void Remove(TrailRenderer* t);
    // From now until a step leaves it idle, the system or trail is stepped.
    void MarkLive(ParticleSystem* p);
    void MarkLive(TrailRenderer* t);

    const std::vector<MeshRenderer*>& Meshes() const { return meshes_; }
    const std::vector<MeshGroup*>& Groups() const { return groups_; }
    const std::vector<ParticleSystem*>& Particles() const { return particles_; }
    const std::vector<TrailRenderer*>& Trails() const { return trails_; }
    // The ones the next step visits.
    const std::vector<ParticleSystem*>& LiveParticles() const { return liveParticles_; }
    const std::vector<TrailRenderer*>& LiveTrails() const { return liveTrails_; }

    void OnFrameEnd() override;

private:
    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::vector<MeshRenderer*> meshes_;
    std::vector<MeshGroup*> groups_;
    std::vector<ParticleSystem*> particles_;
    std::vector<TrailRenderer*> trails_;
    std::vector<ParticleSystem*> liveParticles_;
    std::vector<TrailRenderer*> liveTrails_;
};

}  // namespace engine
