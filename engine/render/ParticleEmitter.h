// A particle effect simulated on the CPU: emission by rate and bursts over a
// duration (optionally looping), particles with lifetime, speed, gravity and
// colour and size over their life. Drawn by the Renderer as billboards.
#pragma once

#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 0;
};

struct ParticleSettings {
    float duration = 1.0f;
    bool looping = false;
    bool playOnStart = false;
    float rate = 0.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    float lifetimeMin = 0.5f;
    float lifetimeMax = 1.0f;
    float speedMin = 1.0f;
    float speedMax = 2.0f;
    float sizeMin = 0.5f;
    float sizeMax = 1.0f;
    // Particles start in a sphere of this radius and fly outwards inside a
    // cone round `direction` (180 degrees: every direction).
    float shapeRadius = 0.0f;
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float coneDegrees = 180.0f;
    float gravity = 0.0f;  // downward acceleration, world units per second squared
    float drag = 0.0f;     // fraction of speed lost per second
    glm::vec4 colourStart{1.0f};
    glm::vec4 colourMid{1.0f};
    glm::vec4 colourEnd{1.0f, 1.0f, 1.0f, 0.0f};
    float sizeStart = 1.0f;  // multipliers of the start size over life
    float sizeEnd = 1.0f;
    int maxParticles = 256;
    BlendMode blend = BlendMode::Alpha;
    TextureId texture = 0;  // 0: the renderer's soft dot
    std::uint32_t seed = 1;
};

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;
};

class ParticleEmitter {
public:
    ParticleEmitter();
    explicit ParticleEmitter(ParticleSettings settings);

    // Starts over as an emitter made with `settings`, keeping the particle
    // buffer when it already has room for exactly maxParticles.
    void Reset(ParticleSettings settings);

    const ParticleSettings& Settings() const { return settings_; }
    void SetPosition(glm::vec3 position) { position_ = position; }
    // Where new particles fly (the cone's axis), for an emitter that turns
    // with its object; particles already out keep their course.
    void SetDirection(glm::vec3 direction) { settings_.direction = direction; }
    glm::vec3 Position() const { return position_; }
    // For an emitter that follows an object: asked for the object's place
    // and the cone's axis just before a step places new particles, so a
    // step that emits nothing never asks.
    struct PoseSource {
        void (*pose)(const void* context, glm::vec3& position, glm::vec3& direction) = nullptr;
        const void* context = nullptr;
    };
    void SetPoseSource(PoseSource source) { poseSource_ = source; }

    // Starts a new cycle from its beginning (particles alive stay).
    void Play();
    // Ends playing and emission at once; the live particles fade out on
    // their own, or vanish with clear.
    void Stop(bool clear = false);
    // From Play until Stop, or until a finished cycle's last particle has died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    // Emitting or with particles still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    float Time() const { return cycleTime_; }

    void Update(float dt);

    const std::vector<Particle>& Particles() const { return particles_; }
    glm::vec4 ColourAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

private:
    void Emit(int count);
    float Random01();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    glm::vec3 position_{0.0f};
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::size_t nextBurst_ = 0;
    bool emitting_ = false;
    bool playing_ = false;
    PoseSource poseSource_;
    bool poseDue_ = false;  // the source has not been asked this step
    std::uint32_t random_ = 1;
};

}  // namespace engine
