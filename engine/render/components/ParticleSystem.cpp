// Particle systems as components.
#include "engine/render/components/ParticleSystem.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/components/RenderWorld.h"

namespace engine {

void ParticleSystem::DeclareFields(FieldTable<ParticleSystem>& f) {
    f.Field("duration", &ParticleSystem::duration).Field("looping", &ParticleSystem::looping);
    f.Field("playOnAwake", &ParticleSystem::playOnAwake).Field("rate", &ParticleSystem::rate);
    f.Field("bursts", &ParticleSystem::bursts).Field("lifetime", &ParticleSystem::lifetime);
    f.Field("speed", &ParticleSystem::speed).Field("size", &ParticleSystem::size);
    f.Field("shapeRadius", &ParticleSystem::shapeRadius).Field("direction", &ParticleSystem::direction);
    f.Field("coneDegrees", &ParticleSystem::coneDegrees).Field("gravity", &ParticleSystem::gravity);
    f.Field("drag", &ParticleSystem::drag).Field("colorStart", &ParticleSystem::colorStart);
    f.Field("colorMid", &ParticleSystem::colorMid).Field("colorEnd", &ParticleSystem::colorEnd);
    f.Field("sizeStart", &ParticleSystem::sizeStart).Field("sizeEnd", &ParticleSystem::sizeEnd);
    f.Field("maxParticles", &ParticleSystem::maxParticles, {1, 10000}).Field("additive", &ParticleSystem::additive);
    f.Method("Play", &ParticleSystem::Play).Method("Stop", &ParticleSystem::Stop);
}

// A snapshot for the emitter: later edits to these fields wait for the next Reset, except
// direction, which Play and PoseOf read afresh.
ParticleSettings ParticleSystem::Settings() const {
    ParticleSettings s;
    s.duration = duration;
    s.looping = looping;
    s.rate = rate;
    // "0:20;0.3:10" gives 20 particles at 0 and 10 at 0.3. A malformed entry is logged and
    // skipped, and the others still count.
    for (std::string_view part : codec::SplitList(bursts)) {
        std::size_t colon = part.find(':');
        ParticleBurst b;
        if (colon == std::string_view::npos || !codec::ParseFloat(part.substr(0, colon), b.time) ||
            !codec::ParseInt(part.substr(colon + 1), b.count)) {
            Debug::Log("particle system on " + GetSceneObject().Path() + ": bad burst '" + std::string(part) + "'");
            continue;
        }
        s.bursts.push_back(b);
    }
    s.lifetimeMin = lifetime.x;
    s.lifetimeMax = lifetime.y;
    s.speedMin = speed.x;
    s.speedMax = speed.y;
    s.sizeMin = size.x;
    s.sizeMax = size.y;
    s.shapeRadius = shapeRadius;
    s.direction = direction;
    s.coneDegrees = coneDegrees;
    s.gravity = gravity;
    s.drag = drag;
    s.colourStart = colorStart.ToVec4();
    s.colourMid = colorMid.ToVec4();
    s.colourEnd = colorEnd.ToVec4();
    s.sizeStart = sizeStart;
    s.sizeEnd = sizeEnd;
    s.maxParticles = maxParticles;
    s.blend = additive ? BlendMode::Additive : BlendMode::Alpha;
    // Seeds come from the object's index, so they differ between objects yet repeat for the same
    // index: 0 gives 1, and 1 gives 2654435762. Two systems on one object share a seed.
    s.seed = GetSceneObject().Id().index * 2654435761u + 1;
    return s;
}

void ParticleSystem::Awake() {
    emitter_.Reset(Settings());
    // The emitter keeps a plain pointer to this system, so the system must stay at the same
    // address while the emitter can call PoseOf.
    emitter_.SetPoseSource({&ParticleSystem::PoseOf, this});
    emitter_.SetPosition(GetTransform().Position());
    GetScene().System<RenderWorld>().Add(this);
}

void ParticleSystem::OnEnable() {
    // Like a system that plays on waking, it plays whenever it is switched on.
    if (playOnAwake) Play();
}

// Undoes the Add in Awake, so the render world is not left with a pointer to a destroyed system.
void ParticleSystem::OnDestroy() { GetScene().System<RenderWorld>().Remove(this); }

// Place and direction are refreshed before the emitter starts, since the object may have moved
// since Awake. With the object turned 90 degrees about z, the default direction (0, 1, 0) becomes
// (-1, 0, 0).
void ParticleSystem::Play() {
    emitter_.SetPosition(GetTransform().Position());
    emitter_.SetDirection(GetTransform().Rotation() * direction);
    emitter_.Play();
    // Before Awake the emitter is made afresh anyway, and the render world
    // does not know the system yet.
    if (HasAwoken()) GetScene().System<RenderWorld>().MarkLive(this);
}

void ParticleSystem::Stop() { emitter_.Stop(); }

void ParticleSystem::Simulate(float dt) {
    // An emitter that is no longer alive costs just this check.
    if (!emitter_.IsAlive()) return;
    emitter_.Update(dt);
}

// Static, with the system passed as an untyped pointer, because the emitter is given a function
// and a context; self must be the ParticleSystem that Awake supplied. It reads the transform at
// each call, so emission follows a moving object. The direction is turned but not normalised, so
// its length carries through.
void ParticleSystem::PoseOf(const void* self, glm::vec3& position, glm::vec3& turned) {
    const auto& system = *static_cast<const ParticleSystem*>(self);
    position = system.GetTransform().Position();
    turned = system.GetTransform().Rotation() * system.direction;
}

}  // namespace engine
