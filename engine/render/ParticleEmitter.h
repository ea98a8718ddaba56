// A particle effect: emission by rate and bursts over a duration (optionally
// looping), particles with lifetime, speed, gravity, drag and colour and size
// over their life. Drawn by the Renderer as billboards.
//
// A particle is worked out from the moment it was born: where it started,
// its first velocity and its age give its place (the motion under gravity
// and drag in closed form), so a step costs nothing per particle and the
// same effect looks the same at any frame rate. A particle whose life is
// over stays in the buffer until its room is needed or the effect has ended:
// `IsLive` tells, and the draw skips it.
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
    glm::vec3 origin;    // where it was born, in world space
    glm::vec3 velocity;  // at birth
    float born;          // on the emitter's clock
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
    bool IsAlive() const { return emitting_ || clock_ < lastDeath_; }
    float Time() const { return cycleTime_; }

    void Update(float dt);

    // The particles born and not yet cleared away, some possibly past their
    // life (`IsLive`), in the order they were born.
    const std::vector<Particle>& Particles() const { return particles_; }
    bool IsLive(const Particle& p) const { return clock_ - p.born < p.lifetime; }
    std::size_t LiveCount() const;
    float AgeOf(const Particle& p) const { return clock_ - p.born; }
    glm::vec3 PositionAt(const Particle& p) const;
    glm::vec4 ColourAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

private:
    void Emit(int count);
    // Clears away the particles whose life is over, keeping the others' order.
    void DropDead();
    float Random01();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    glm::vec3 position_{0.0f};
    float cycleTime_ = 0.0f;
    // Seconds stepped since the effect was made, and when its last particle
    // dies; both are moved back together now and then to keep their precision.
    float clock_ = 0.0f;
    float lastDeath_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::size_t nextBurst_ = 0;
    bool emitting_ = false;
    bool playing_ = false;
    PoseSource poseSource_;
    bool poseDue_ = false;  // the source has not been asked this step
    std::uint32_t random_ = 1;
};

}  // namespace engine
