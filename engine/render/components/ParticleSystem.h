// A particle effect on a scene object (muzzle flash, hit, splash, sinking
// smoke, sparkles). It simulates headless as well, so code that waits for
// its duration or asks whether it plays behaves the same without a screen.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    // Editor values, copied into the emitter when it is made.
    float duration = 1;
    bool looping = false;
    bool playOnAwake = false;
    float rate = 0;
    std::string bursts;        // "0:20;0.3:10" (time:count)
    Vec2 lifetime{0.5f, 1.0f};  // min max
    Vec2 speed{1, 2};
    Vec2 size{0.5f, 1};
    float shapeRadius = 0;
    Vec3 direction{0, 1, 0};  // in the object's own space: it turns with the object
    float coneDegrees = 180;
    float gravity = 0;
    float drag = 0;
    Color colorStart{1, 1, 1, 1};
    Color colorMid{1, 1, 1, 1};
    Color colorEnd{1, 1, 1, 0};
    float sizeStart = 1;
    float sizeEnd = 1;
    int maxParticles = 256;
    bool additive = false;

    static void DeclareFields(FieldTable<ParticleSystem>& f);

    void Play();
    void Stop();
    bool isPlaying() const { return emitter_.IsPlaying(); }
    const ParticleEmitter& Emitter() const { return emitter_; }
    // Makes the emitter from the editor values now instead of on waking, for
    // an effect whose object first wakes in play (a hidden wreck's fire):
    // its particle buffer is made with the scene, and waking reuses it.
    void PrepareEmitter() { emitter_.Reset(Settings()); }
    // Simulation step, run by the scene's render world every frame.
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnDisable() override { emitter_.Stop(true); }

private:
    friend class RenderWorld;
    ParticleSettings Settings() const;
    // Where new particles start and fly: the object's place and turned direction.
    static void PoseOf(const void* self, glm::vec3& position, glm::vec3& turned);
    ParticleEmitter emitter_;
    bool live_ = false;  // in the render world's live list
};

}  // namespace engine
