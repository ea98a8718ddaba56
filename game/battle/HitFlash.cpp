// The flash of a hit ship and its sparks.
#include "game/battle/HitFlash.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

// Warm white: a hit glows like hot metal rather than turning grey.
constexpr engine::Vec3 kFlashShade{1.0f, 0.92f, 0.78f};

}  // namespace

void HitFlash::Awake() {
    FindHull();
    auto sparks = std::make_unique<engine::ParticleSystem>();
    sparks->duration = 0.35f;
    sparks->bursts = "0:26";
    sparks->lifetime = {0.25f, 0.55f};
    sparks->speed = {5.0f, 11.0f};
    sparks->size = {0.3f, 0.65f};
    sparks->shapeRadius = 0.3f;
    sparks->direction = {0, 1, 0};
    sparks->coneDegrees = 70;
    sparks->gravity = 14.0f;
    sparks->colorStart = {1.0f, 0.95f, 0.6f, 1.0f};
    sparks->colorMid = {1.0f, 0.6f, 0.15f, 0.95f};
    sparks->colorEnd = {0.8f, 0.25f, 0.05f, 0.0f};
    sparks->sizeStart = 1.0f;
    sparks->sizeEnd = 0.3f;
    sparks->maxParticles = 48;
    sparks->additive = true;
    sparksObject_ = GetScene().CreateObject("HitSparks", &GetTransform());
    sparks_ = sparks.get();
    sparksObject_->Attach(std::move(sparks), engine::HookMaskOf<engine::ParticleSystem>());
}

void HitFlash::FindHull() {
    // The hull and its guns; the sinking's wreck is a copy of its own.
    for (const char* part : {"ShipModel", "GunTotalNode"}) {
        engine::SceneObject* found = GetSceneObject().FindChild(part);
        if (!found) continue;
        std::vector<engine::Transform*> open{&found->GetTransform()};
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            t->Owner().GetComponents(hull_);
            for (engine::Transform* child : t->Children()) open.push_back(child);
        }
    }
    if (hull_.empty()) engine::Debug::Log(GetSceneObject().Path() + " has no hull meshes: its hits do not flash");
    // Each part's own material is made now, with the ship, so a flash in
    // the thick of a battle allocates nothing.
    for (engine::MeshRenderer* part : hull_) part->GetMaterial();
}

void HitFlash::Flash(const engine::Vec3& at) {
    left_ = flashSeconds;
    Tint(1.0f);
    if (sparksObject_ && sparks_) {
        sparksObject_->GetTransform().SetPosition(at);
        sparks_->Play();
    }
}

void HitFlash::Update() {
    if (left_ <= 0) return;
    left_ = std::max(0.0f, left_ - engine::Time::deltaTime());
    if (left_ <= 0) {
        Settle();
        return;
    }
    const float glow = Glow();
    Tint(glow * glow);
}

void HitFlash::Tint(float glow) {
    const float lift = (peak - 1.0f) * glow;
    const engine::Color shade{1.0f + lift * kFlashShade.x, 1.0f + lift * kFlashShade.y, 1.0f + lift * kFlashShade.z, 1.0f};
    for (engine::MeshRenderer* part : hull_) part->SetColor(shade);
    tinted_ = true;
}

void HitFlash::Settle() {
    left_ = 0;
    if (!tinted_) return;
    tinted_ = false;
    // Back to the plain tint, so the hull batches with its fellows again.
    for (engine::MeshRenderer* part : hull_) part->SetColor({1, 1, 1, 1});
}
