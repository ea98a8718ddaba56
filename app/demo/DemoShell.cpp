// The showcase's shells in flight and at rest.
#include "app/demo/DemoShell.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/TrailRenderer.h"

namespace demo {

void DemoShell::Start() {
    engine::SceneObject& self = GetSceneObject();
    body_ = self.GetComponent<engine::MeshRenderer>();
    trail_ = self.GetComponent<engine::TrailRenderer>();
    if (engine::Transform* fx = GetTransform().Find("Muzzle")) fx->Owner().GetComponentsInChildren(muzzleFx_);
    if (engine::Transform* fx = GetTransform().Find("Impact")) fx->Owner().GetComponentsInChildren(impactFx_);
    if (flightTime <= 0) {
        engine::Debug::Log("shell " + self.Path() + ": flight time " + std::to_string(flightTime) + " read as 1 s");
        flightTime = 1;
    }
    restTime = std::max(restTime, 0.0f);
    if (!shooter.Get() || !target.Get()) {
        engine::Debug::Log("shell " + self.Path() + ": no shooter or target; it fires from where it stands, straight ahead");
    }
    home_ = GetTransform().Position();
    if (engine::SceneObject* ship = shooter.Get(); ship && !gun.empty()) {
        gun_ = ship->GetTransform().Find(gun);
        if (!gun_) engine::Debug::Log("shell " + self.Path() + ": shooter has no gun '" + gun + "'; it fires from the hull");
    }
    if (gun_) {
        restYaw_ = gun_->LocalEulerAngles().y;
        yaw_ = restYaw_;
    }
    // Hidden until its first shot, so no trail is drawn from where it was placed.
    ShowInFlight(false);
    wait_ = std::max(delay, 0.0f);
}

void DemoShell::Update() {
    const float dt = engine::Time::deltaTime();
    AimGun(dt);
    clock_ += dt;
    if (!flying_) {
        if (clock_ >= wait_) Launch();
        return;
    }
    float t = clock_ / flightTime;
    if (t >= 1) {
        GetTransform().SetPosition(AimPoint());
        Land();
        return;
    }
    // Aimed at where the target is now, so a shell meant to hit a turning ship does.
    engine::Vec3 p = glm::mix(from_, AimPoint(), t);
    p.y += 4 * arcHeight * t * (1 - t);
    GetTransform().SetPosition(p);
}

void DemoShell::Launch() {
    engine::SceneObject* ship = shooter.Get();
    from_ = gun_ ? gun_->TransformPoint(muzzle) : ship ? ship->GetTransform().TransformPoint(muzzle) : home_;
    GetTransform().SetPosition(from_);
    clock_ = 0;
    flying_ = true;
    ShowInFlight(true);
    for (engine::ParticleSystem* fx : muzzleFx_) fx->Play();
}

void DemoShell::Land() {
    flying_ = false;
    clock_ = 0;
    wait_ = restTime;
    ++landings;
    ShowInFlight(false);
    for (engine::ParticleSystem* fx : impactFx_) fx->Play();
}

engine::Vec3 DemoShell::AimPoint() const {
    engine::SceneObject* t = target.Get();
    return t ? t->GetTransform().TransformPoint(aim) : home_ + engine::Vec3(0, 0, 20) + aim;
}

void DemoShell::AimGun(float dt) {
    engine::SceneObject* t = target.Get();
    if (!gun_ || !t || !gun_->Parent()) return;
    const engine::Vec3 local = gun_->Parent()->InverseTransformPoint(t->GetTransform().Position()) - gun_->LocalPosition();
    if (local.x * local.x + local.z * local.z < 1e-6f) return;
    // Guns turn only so far from where they rest: a forward gun never
    // swings through the bridge to fire astern.
    auto wrap = [](float degrees) { return std::remainder(degrees, 360.0f); };
    const float wanted = restYaw_ + std::clamp(wrap(glm::degrees(std::atan2(local.x, local.z)) - restYaw_), -150.0f, 150.0f);
    const float step = std::clamp(wrap(wanted - yaw_), -turnSpeed * dt, turnSpeed * dt);
    yaw_ += step;
    gun_->SetLocalEulerAngles({0, yaw_, 0});
}

void DemoShell::ShowInFlight(bool on) {
    if (body_) body_->SetEnabled(on);
    // Switched on, a trail starts afresh at the gun; off, what it drew fades.
    if (trail_) trail_->SetEnabled(on);
}

}  // namespace demo
