// Particle emission and simulation.
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Emits particles over time and works out where they are, and how they look, when asked. Update
// advances one clock and walks the emission cycle, calling Emit for bursts and for the steady
// rate. Emit stores only each particle's start, speed, size and lifetime; PositionAt, ColourAt and
// SizeAt derive the rest from its age, so live particles need no work per frame. Dead ones stay in
// the buffer until room is needed or the last has expired. Reset must settle the settings first,
// since the other methods rely on its limits.
constexpr float kClockRebase = 128.0f;

}  // namespace

ParticleEmitter::ParticleEmitter() : ParticleEmitter(ParticleSettings{}) {}

ParticleEmitter::ParticleEmitter(ParticleSettings settings) { Reset(std::move(settings)); }

void ParticleEmitter::Reset(ParticleSettings settings) {
    settings_ = std::move(settings);
    // Update advances by what is left of the cycle, so a looping cycle of no length would never
    // use up its time.
    if (!(settings_.duration > 0.0f)) {
        Debug::Log("ParticleEmitter: duration must be above 0; using 1 s");
        settings_.duration = 1.0f;
    }
    if (settings_.maxParticles < 1) {
        Debug::Log("ParticleEmitter: maxParticles must be at least 1; using 1");
        settings_.maxParticles = 1;
    }
    // ColourAt and SizeAt divide by the lifetime, so it must stay above zero.
    settings_.lifetimeMin = std::max(settings_.lifetimeMin, 0.001f);
    settings_.lifetimeMax = std::max(settings_.lifetimeMax, settings_.lifetimeMin);
    // Update stops at the first burst that is not yet due, so they must be in order of time.
    std::sort(settings_.bursts.begin(), settings_.bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    const auto room = static_cast<std::size_t>(settings_.maxParticles);
    particles_.clear();
    // The buffer is replaced only when the limit changes, and by a new vector because reserve
    // cannot shrink one. Emit stays within the limit, so adding particles does not reallocate.
    if (particles_.capacity() != room) {
        std::vector<Particle> buffer;
        buffer.reserve(room);
        particles_.swap(buffer);
    }
    position_ = glm::vec3(0.0f);
    cycleTime_ = 0.0f;
    clock_ = 0.0f;
    lastDeath_ = 0.0f;
    emitDebt_ = 0.0f;
    nextBurst_ = 0;
    emitting_ = false;
    playing_ = false;
    // A pose source does not survive a Reset and has to be set again afterwards.
    poseSource_ = PoseSource{};
    poseDue_ = false;
    random_ = settings_.seed != 0 ? settings_.seed : 1u;
    // Last, because Play sets flags that the lines above clear.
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

// Restarts the cycle but leaves the clock, the random sequence and particles already in flight as
// they are.
void ParticleEmitter::Play() {
    emitting_ = true;
    playing_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    nextBurst_ = 0;
}

// Without clear, particles in flight live out their time, as long as Update goes on being called.
void ParticleEmitter::Stop(bool clear) {
    emitting_ = false;
    playing_ = false;
    if (clear) {
        particles_.clear();
        lastDeath_ = clock_;
    }
}

std::size_t ParticleEmitter::LiveCount() const {
    std::size_t live = 0;
    for (const Particle& p : particles_) live += IsLive(p) ? 1 : 0;
    return live;
}

// Called only when the buffer is full, so the cost of the scan is not paid on every frame.
void ParticleEmitter::DropDead() {
    const auto dead = [this](const Particle& p) { return !IsLive(p); };
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), dead), particles_.end());
}

void ParticleEmitter::Emit(int count) {
    const auto room = static_cast<std::size_t>(settings_.maxParticles);
    if (count <= 0) {
        return;
    }
    if (particles_.size() >= room) {
        DropDead();
        if (particles_.size() >= room) return;
    }
    // The pose is asked for at most once an Update, and only when a particle can really be added.
    // It must come before the direction is read below.
    if (poseDue_) {
        poseDue_ = false;
        poseSource_.pose(poseSource_.context, position_, settings_.direction);
    }
    // The angle is measured from the axis to the cone's side: 0 gives a straight jet, 90 a half
    // sphere, 180 every direction.
    const float cosCone = std::cos(glm::radians(std::clamp(settings_.coneDegrees, 0.0f, 180.0f)));
    glm::vec3 axis = settings_.direction;
    axis = glm::dot(axis, axis) > 1e-12f ? glm::normalize(axis) : glm::vec3(0.0f, 1.0f, 0.0f);
    // The helper must not be parallel to the axis, or the cross product would be zero and could
    // not be normalised.
    const glm::vec3 helper = std::fabs(axis.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 tangent = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 bitangent = glm::cross(axis, tangent);
    for (int i = 0; i < count; ++i) {
        if (particles_.size() >= room) {
            DropDead();
            if (particles_.size() >= room) break;
        }
        // A uniform direction inside the cone.
        const float z = 1.0f - Random01() * (1.0f - cosCone);
        const float phi = Random01() * 6.2831853f;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const glm::vec3 dir = axis * z + tangent * (r * std::cos(phi)) + bitangent * (r * std::sin(phi));
        const float speed = settings_.speedMin + (settings_.speedMax - settings_.speedMin) * Random01();
        // The draw is taken whatever the radius, so the sequence stays the same.
        const float depth = Random01();
        Particle p;
        // The cube root fills the ball evenly: a draw of 0.5 lands at 0.79 of the radius, within
        // which half the volume lies.
        p.origin = settings_.shapeRadius != 0.0f ? position_ + dir * (settings_.shapeRadius * std::cbrt(depth)) : position_;
        p.velocity = dir * speed;
        p.born = clock_;
        p.lifetime = settings_.lifetimeMin + (settings_.lifetimeMax - settings_.lifetimeMin) * Random01();
        p.size = settings_.sizeMin + (settings_.sizeMax - settings_.sizeMin) * Random01();
        lastDeath_ = std::max(lastDeath_, clock_ + p.lifetime);
        particles_.push_back(p);
    }
}

void ParticleEmitter::Update(float dt) {
    if (!(dt > 0.0f)) {
        return;
    }
    poseDue_ = poseSource_.pose != nullptr;
    clock_ += dt;
    // Floats get coarser as they grow, so the clock is kept small. Birth times may turn negative;
    // only differences matter.
    if (clock_ >= kClockRebase) {
        // Moved back together by a power of two, so every age stays exactly
        // what it was.
        clock_ -= kClockRebase / 2.0f;
        lastDeath_ -= kClockRebase / 2.0f;
        for (Particle& p : particles_) p.born -= kClockRebase / 2.0f;
    }

    float remaining = dt;
    while (emitting_ && remaining > 0.0f) {
        // A frame that crosses the cycle's end is split there: with a duration of 1, a cycle time
        // of 0.9 and a dt of 0.25, it runs 0.1 and then 0.15 of the next cycle.
        const float step = std::min(remaining, settings_.duration - cycleTime_);
        const float end = cycleTime_ + step;
        while (nextBurst_ < settings_.bursts.size() && settings_.bursts[nextBurst_].time <= end) {
            Emit(settings_.bursts[nextBurst_].count);
            ++nextBurst_;
        }
        // Carries the fraction over: a rate of 10 over 0.25 s gives 2.5, so 2 are emitted now and
        // 3 next time. Particles refused by a full buffer are not made up later.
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
    // lastDeath_ is the latest expiry of anything emitted, so one comparison shows that all are
    // gone without a scan.
    if (!emitting_ && clock_ >= lastDeath_) {
        particles_.clear();
        playing_ = false;
    }
}

glm::vec3 ParticleEmitter::PositionAt(const Particle& p) const {
    // dv/dt = -drag v - gravity up: the velocity eases towards the fall's
    // terminal speed. `reach` is how far the first velocity carries, `sag`
    // how far gravity has pulled down, both in their series where the drag
    // has had too little time for the exact form to keep its digits.
    const float age = std::max(AgeOf(p), 0.0f);
    const float k = std::max(settings_.drag, 0.0f);
    const float ka = k * age;
    float reach;
    float sag;
    // This branch also takes zero drag, which the exact form would divide by.
    if (ka < 1e-3f) {
        reach = age * (1.0f - ka * 0.5f);
        sag = age * age * (0.5f - ka / 6.0f);
    } else {
        reach = -std::expm1(-ka) / k;
        sag = (age - reach) / k;
    }
    glm::vec3 at = p.origin + p.velocity * reach;
    at.y -= settings_.gravity * sag;
    return at;
}

glm::vec4 ParticleEmitter::ColourAt(const Particle& p) const {
    // At a quarter of its life a particle is halfway from the start colour to the middle one; both
    // halves give the middle colour at 0.5, so there is no jump.
    const float t = std::clamp(AgeOf(p) / p.lifetime, 0.0f, 1.0f);
    return t < 0.5f ? glm::mix(settings_.colourStart, settings_.colourMid, t * 2.0f)
                    : glm::mix(settings_.colourMid, settings_.colourEnd, t * 2.0f - 1.0f);
}

float ParticleEmitter::SizeAt(const Particle& p) const {
    const float t = std::clamp(AgeOf(p) / p.lifetime, 0.0f, 1.0f);
    return p.size * (settings_.sizeStart + (settings_.sizeEnd - settings_.sizeStart) * t);
}

}  // namespace engine
