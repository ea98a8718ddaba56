// Particle emission and simulation.
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

ParticleEmitter::ParticleEmitter() : ParticleEmitter(ParticleSettings{}) {}

ParticleEmitter::ParticleEmitter(ParticleSettings settings) { Reset(std::move(settings)); }

void ParticleEmitter::Reset(ParticleSettings settings) {
    settings_ = std::move(settings);
    if (!(settings_.duration > 0.0f)) {
        Debug::Log("ParticleEmitter: duration must be above 0; using 1 s");
        settings_.duration = 1.0f;
    }
    if (settings_.maxParticles < 1) {
        Debug::Log("ParticleEmitter: maxParticles must be at least 1; using 1");
        settings_.maxParticles = 1;
    }
    settings_.lifetimeMin = std::max(settings_.lifetimeMin, 0.001f);
    settings_.lifetimeMax = std::max(settings_.lifetimeMax, settings_.lifetimeMin);
    std::sort(settings_.bursts.begin(), settings_.bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    const auto room = static_cast<std::size_t>(settings_.maxParticles);
    particles_.clear();
    if (particles_.capacity() != room) {
        std::vector<Particle> buffer;
        buffer.reserve(room);
        particles_.swap(buffer);
    }
    position_ = glm::vec3(0.0f);
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    nextBurst_ = 0;
    emitting_ = false;
    playing_ = false;
    poseSource_ = PoseSource{};
    poseDue_ = false;
    random_ = settings_.seed != 0 ? settings_.seed : 1u;
    if (settings_.playOnStart) {
        Play();
    }
}

float ParticleEmitter::Random01() {
    // xorshift32: the same sequence on every platform, so effects replay exactly.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::Play() {
    emitting_ = true;
    playing_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    nextBurst_ = 0;
}

void ParticleEmitter::Stop(bool clear) {
    emitting_ = false;
    playing_ = false;
    if (clear) {
        particles_.clear();
    }
}

void ParticleEmitter::Emit(int count) {
    if (count <= 0 || particles_.size() >= static_cast<std::size_t>(settings_.maxParticles)) {
        return;
    }
    if (poseDue_) {
        poseDue_ = false;
        poseSource_.pose(poseSource_.context, position_, settings_.direction);
    }
    const float cosCone = std::cos(glm::radians(std::clamp(settings_.coneDegrees, 0.0f, 180.0f)));
    glm::vec3 axis = settings_.direction;
    axis = glm::dot(axis, axis) > 1e-12f ? glm::normalize(axis) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 helper = std::fabs(axis.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 tangent = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 bitangent = glm::cross(axis, tangent);
    for (int i = 0; i < count && particles_.size() < static_cast<std::size_t>(settings_.maxParticles); ++i) {
        // A uniform direction inside the cone.
        const float z = 1.0f - Random01() * (1.0f - cosCone);
        const float phi = Random01() * 6.2831853f;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const glm::vec3 dir = axis * z + tangent * (r * std::cos(phi)) + bitangent * (r * std::sin(phi));
        const float speed = settings_.speedMin + (settings_.speedMax - settings_.speedMin) * Random01();
        Particle p;
        p.position = position_ + dir * (settings_.shapeRadius * std::cbrt(Random01()));
        p.velocity = dir * speed;
        p.age = 0.0f;
        p.lifetime = settings_.lifetimeMin + (settings_.lifetimeMax - settings_.lifetimeMin) * Random01();
        p.size = settings_.sizeMin + (settings_.sizeMax - settings_.sizeMin) * Random01();
        particles_.push_back(p);
    }
}

void ParticleEmitter::Update(float dt) {
    if (!(dt > 0.0f)) {
        return;
    }
    poseDue_ = poseSource_.pose != nullptr;
    const float dragFactor = std::max(0.0f, 1.0f - settings_.drag * dt);
    const float fall = settings_.gravity * dt;
    // In place; the survivors close up behind the first particle to die.
    Particle* particles = particles_.data();
    const std::size_t count = particles_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float age = particles[i].age + dt;
        if (age >= particles[i].lifetime) {
            continue;
        }
        if (kept != i) {
            particles[kept] = particles[i];
        }
        Particle& p = particles[kept++];
        p.age = age;
        p.velocity.y -= fall;
        p.velocity *= dragFactor;
        p.position += p.velocity * dt;
    }
    particles_.resize(kept);

    float remaining = dt;
    while (emitting_ && remaining > 0.0f) {
        const float step = std::min(remaining, settings_.duration - cycleTime_);
        const float end = cycleTime_ + step;
        while (nextBurst_ < settings_.bursts.size() && settings_.bursts[nextBurst_].time <= end) {
            Emit(settings_.bursts[nextBurst_].count);
            ++nextBurst_;
        }
        emitDebt_ += settings_.rate * step;
        const int whole = static_cast<int>(emitDebt_);
        Emit(whole);
        emitDebt_ -= static_cast<float>(whole);
        cycleTime_ = end;
        remaining -= step;
        if (cycleTime_ >= settings_.duration) {
            if (settings_.looping) {
                cycleTime_ = 0.0f;
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

glm::vec4 ParticleEmitter::ColourAt(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return t < 0.5f ? glm::mix(settings_.colourStart, settings_.colourMid, t * 2.0f)
                    : glm::mix(settings_.colourMid, settings_.colourEnd, t * 2.0f - 1.0f);
}

float ParticleEmitter::SizeAt(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (settings_.sizeStart + (settings_.sizeEnd - settings_.sizeStart) * t);
}

}  // namespace engine
