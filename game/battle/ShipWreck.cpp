// A sinking ship's wreck: built from the ship's own meshes, posed each
// frame of the death effect.
#include "game/battle/ShipWreck.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

// Builds a hidden copy of the ship's meshes and three particle effects once, in Awake, then
// animates that copy whenever the ship sinks. Sink hides the live guns, shows the copy and
// restarts the clock; Update turns elapsed time into a progress from 0 to 1, and Pose derives
// tilt, depth and shade from it. Refloat undoes Sink so the ship can sail again. Smooth shapes
// each movement: 0 up to `from`, 1 beyond `to`, eased between, so Smooth(0.2, 1.0, 0.6) is 0.5;
// the two bounds must differ.
float Smooth(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The wreck's burnt, waterlogged shade at the end of its sinking.
constexpr engine::Color kCharred{0.38f, 0.33f, 0.3f, 1.0f};

}  // namespace

void ShipWreck::Awake() { Build(); }

void ShipWreck::Build() {
    engine::SceneObject& ship = GetSceneObject();
    engine::SceneObject* wreck = GetScene().CreateObject("Wreck", &ship.GetTransform());
    // Hidden before anything is put in it, so its parts wake only when a
    // sinking first shows them.
    wreck->SetActive(false);
    // Stored before any copying, because CopyRenderers parents its copies to wreck_.
    wreck_ = wreck;
    for (const char* part : {"ShipModel", "GunTotalNode"}) {
        if (engine::SceneObject* found = ship.FindChild(part)) CopyRenderers(found->GetTransform());
    }
    if (engine::SceneObject* guns = ship.FindChild("GunTotalNode")) {
        // The live guns' renderers are collected once so that Sink and Refloat can switch them
        // without searching the tree. The walk relies on GetComponents adding to the list rather
        // than replacing it.
        std::vector<engine::Transform*> open{&guns->GetTransform()};
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            t->Owner().GetComponents(liveGuns_);
            for (engine::Transform* child : t->Children()) open.push_back(child);
        }
    }
    if (copies_.empty()) engine::Debug::Log(ship.Path() + " has no hull meshes: its wreck is only smoke");
    // The copies' materials are made with the ship, not at its first sinking.
    for (engine::MeshRenderer* copy : copies_) copy->GetMaterial();

    auto fire = std::make_unique<engine::ParticleSystem>();
    fire->duration = 1;
    // The fire does not end by itself: Update stops it late in the sinking, and Refloat stops it
    // too.
    fire->looping = true;
    fire->rate = 34;
    fire->lifetime = {0.35f, 0.9f};
    fire->speed = {1.5f, 3.5f};
    fire->size = {0.6f, 1.3f};
    fire->shapeRadius = 1.2f;
    fire->direction = {0, 1, 0};
    fire->coneDegrees = 25;
    fire->gravity = -1.5f;
    fire->colorStart = {1.0f, 0.85f, 0.35f, 1.0f};
    fire->colorMid = {1.0f, 0.42f, 0.1f, 0.9f};
    fire->colorEnd = {0.3f, 0.2f, 0.15f, 0.0f};
    fire->sizeStart = 1.0f;
    fire->sizeEnd = 0.4f;
    fire->maxParticles = 64;
    fire->additive = true;
    // Parented to the wreck, so the flames tilt and go down with it.
    fire_ = AddEffect(*wreck, "Fire", {0, 1.6f, 0}, std::move(fire));
    // The wreck wakes at the first sinking; its fire is ready before that.
    fire_->PrepareEmitter();

    auto splash = std::make_unique<engine::ParticleSystem>();
    splash->duration = 0.6f;
    splash->bursts = "0:36";
    splash->lifetime = {0.5f, 1.1f};
    splash->speed = {3.0f, 7.0f};
    splash->size = {0.5f, 1.2f};
    splash->shapeRadius = 2.2f;
    splash->direction = {0, 1, 0};
    splash->coneDegrees = 35;
    splash->gravity = 9.0f;
    splash->colorStart = {1.0f, 1.0f, 1.0f, 0.95f};
    splash->colorMid = {0.85f, 0.95f, 1.0f, 0.7f};
    splash->colorEnd = {1.0f, 1.0f, 1.0f, 0.0f};
    splash->sizeStart = 0.8f;
    splash->sizeEnd = 1.8f;
    splash->maxParticles = 80;
    // Parented to the ship instead, so the splash stays at the surface while the wreck drops away
    // beneath it.
    splash_ = AddEffect(ship, "WreckSplash", {0, 0.2f, 0}, std::move(splash));

    auto debris = std::make_unique<engine::ParticleSystem>();
    debris->duration = 0.5f;
    debris->bursts = "0:22";
    debris->lifetime = {0.7f, 1.4f};
    debris->speed = {4.0f, 9.0f};
    debris->size = {0.25f, 0.6f};
    debris->shapeRadius = 1.0f;
    debris->direction = {0, 1, 0};
    debris->coneDegrees = 60;
    debris->gravity = 12.0f;
    debris->colorStart = {0.2f, 0.17f, 0.15f, 1.0f};
    debris->colorMid = {0.28f, 0.22f, 0.18f, 1.0f};
    debris->colorEnd = {0.2f, 0.18f, 0.16f, 0.0f};
    debris->maxParticles = 32;
    debris_ = AddEffect(ship, "WreckDebris", {0, 1.2f, 0}, std::move(debris));
}

// Walks the part with a stack and gives each renderer found its own object directly under the
// wreck. The copies are flat, so each needs its whole pose worked out here.
void ShipWreck::CopyRenderers(engine::Transform& part) {
    engine::Transform& shipTransform = GetTransform();
    std::vector<engine::Transform*> open{&part};
    std::vector<engine::MeshRenderer*> found;
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        for (engine::Transform* child : t->Children()) open.push_back(child);
        found.clear();
        t->Owner().GetComponents(found);
        if (found.empty()) continue;
        // The part's pose in the ship's own frame, so the copy sits where it
        // does on the ship.
        engine::Vec3 position = t->LocalPosition();
        engine::Quat rotation = t->LocalRotation();
        engine::Vec3 scale = t->LocalScale();
        // Folds in each parent's scale, rotation and offset up to the ship, whose own pose is left
        // out because the wreck is already its child. A node at (1, 0, 0) under an unrotated
        // parent scaled by 2 and placed at (0, 3, 0) ends at (2, 3, 0).
        for (engine::Transform* p = t->Parent(); p && p != &shipTransform; p = p->Parent()) {
            position = p->LocalRotation() * (p->LocalScale() * position) + p->LocalPosition();
            rotation = p->LocalRotation() * rotation;
            scale = p->LocalScale() * scale;
        }
        for (const engine::MeshRenderer* source : found) {
            engine::SceneObject* copy = GetScene().CreateObject(t->Owner().Name(), &wreck_->GetTransform());
            engine::Transform& c = copy->GetTransform();
            c.SetLocalPosition(position);
            c.SetLocalRotation(rotation);
            c.SetLocalScale(scale);
            auto renderer = std::make_unique<engine::MeshRenderer>();
            renderer->mesh = source->mesh;
            renderer->color = source->color;
            renderer->shader = source->shader;
            renderer->transparent = source->transparent;
            renderer->properties = source->properties;
            // The plain pointer is taken before ownership moves to the copy's object; after the
            // move the unique_ptr is empty.
            copies_.push_back(renderer.get());
            copy->Attach(std::move(renderer), engine::HookMaskOf<engine::MeshRenderer>());
        }
    }
}

engine::ParticleSystem* ShipWreck::AddEffect(engine::SceneObject& host, const char* name, engine::Vec3 at,
                                             std::unique_ptr<engine::ParticleSystem> effect) {
    engine::SceneObject* object = GetScene().CreateObject(name, &host.GetTransform());
    object->GetTransform().SetLocalPosition(at);
    // The object takes ownership of the effect below, so callers get a pointer that is valid only
    // while that object keeps it.
    engine::ParticleSystem* raw = effect.get();
    object->Attach(std::move(effect), engine::HookMaskOf<engine::ParticleSystem>());
    return raw;
}

void ShipWreck::Sink(float seconds) {
    // Done before the duration is tested, so the guns disappear even when there is no sinking to
    // show.
    for (engine::MeshRenderer* gun : liveGuns_) gun->SetEnabled(false);
    // With no effect to play through, the ship is simply gone.
    if (seconds <= 0) return;
    sinking_ = true;
    wentUnder_ = false;
    elapsed_ = 0;
    // Above zero because of the early return, which Update relies on when it divides by it.
    duration_ = seconds;
    if (engine::SceneObject* wreck = wreck_.Get()) wreck->SetActive(true);
    // Puts the wreck upright and unburnt before it is first drawn; otherwise a reused ship would
    // show the last pose of its previous sinking.
    Pose(0);
    if (fire_) fire_->Play();
    if (splash_) splash_->Play();
    if (debris_) debris_->Play();
}

// Works during a sinking or after one: clearing sinking_ stops Update from posing the wreck, and
// the guns hidden by Sink come back.
void ShipWreck::Refloat() {
    sinking_ = false;
    if (engine::SceneObject* wreck = wreck_.Get()) wreck->SetActive(false);
    if (fire_) fire_->Stop();
    for (engine::MeshRenderer* gun : liveGuns_) gun->SetEnabled(true);
}

void ShipWreck::Update() {
    if (!sinking_) return;
    elapsed_ += engine::Time::deltaTime();
    const float progress = elapsed_ / duration_;
    // The wreck is hidden at the end, but the live guns stay off until Refloat.
    if (progress >= 1.0f) {
        sinking_ = false;
        if (engine::SceneObject* wreck = wreck_.Get()) wreck->SetActive(false);
        return;
    }
    Pose(progress);
    // Stopped before the end so that flames already in the air can burn out: in a 4 second sinking
    // this comes at 2.8 seconds, and a flame lasts at most 0.9.
    if (progress >= 0.7f && fire_ && fire_->isPlaying()) fire_->Stop();
    // This holds on each remaining frame, so the flag limits the second splash to one per sinking.
    if (progress >= 0.75f && !wentUnder_) {
        // The last of it goes under in a second splash.
        wentUnder_ = true;
        if (splash_) splash_->Play();
    }
}

void ShipWreck::Pose(float progress) {
    engine::SceneObject* wreck = wreck_.Get();
    if (!wreck) return;
    // It heels over first, then its bow lifts as the stern floods and the
    // whole wreck slides forward and down.
    const float heel = listDegrees * Smooth(0.0f, 0.45f, progress);
    const float bow = bowDegrees * Smooth(0.3f, 1.0f, progress);
    // The two shares add up to 1, so the wreck ends exactly sinkDepth down. It settles slightly at
    // first: at progress 0.2 the second share is still zero and the depth is about 0.09 of
    // sinkDepth.
    const float depth = sinkDepth * (0.1f * Smooth(0.0f, 0.25f, progress) + 0.9f * Smooth(0.2f, 1.0f, progress));
    engine::Transform& t = wreck->GetTransform();
    t.SetLocalPosition({0, -depth, 1.5f * Smooth(0.3f, 1.0f, progress)});
    t.SetLocalRotation(engine::math::FromEuler({-bow, 0, heel}));
    // The darkening is complete at 0.6 of the way and then holds.
    const float burnt = Smooth(0.0f, 0.6f, progress);
    for (engine::MeshRenderer* copy : copies_) {
        // Blends each channel from 1 towards kCharred: half burnt, red is 1 + (0.38 - 1) * 0.5 =
        // 0.69. Alpha stays at 1, so the wreck leaves by sinking, not by fading.
        copy->SetColor({1.0f + (kCharred.r - 1.0f) * burnt, 1.0f + (kCharred.g - 1.0f) * burnt,
                        1.0f + (kCharred.b - 1.0f) * burnt, 1.0f});
    }
}
