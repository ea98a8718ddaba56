// A shell that one ship fires at another, over and over: the shooter's gun
// swings round to the target, the shell flies in an arc from its muzzle with its trail and muzzle flash,
// bursts where it lands (every particle system under its "Impact" child),
// rests while the burst plays out, and is fired again.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace demo {

class DemoShell : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> shooter;
    engine::Ref<engine::SceneObject> target;
    std::string gun;                  // child of the shooter that turns to aim ("Gun_0")
    float turnSpeed = 90;             // degrees per second
    engine::Vec3 muzzle{0, 1.5f, 3};  // in the gun's own space, or the shooter's without one
    engine::Vec3 aim{0, 2, 0};        // where it lands, in the target's own space
    float flightTime = 1.4f;
    float arcHeight = 5;
    float restTime = 1;
    float delay = 0;   // before the first shot, so shells fire out of step
    int landings = 0;

    static void DeclareFields(engine::FieldTable<DemoShell>& f) {
        f.Field("shooter", &DemoShell::shooter).Field("target", &DemoShell::target);
        f.Field("gun", &DemoShell::gun).Field("turnSpeed", &DemoShell::turnSpeed);
        f.Field("muzzle", &DemoShell::muzzle).Field("aim", &DemoShell::aim);
        f.Field("flightTime", &DemoShell::flightTime).Field("arcHeight", &DemoShell::arcHeight);
        f.Field("restTime", &DemoShell::restTime).Field("delay", &DemoShell::delay);
        f.Field("landings", &DemoShell::landings);
    }

    void Start() override;
    void Update() override;
    bool Flying() const { return flying_; }

private:
    void Launch();
    void Land();
    engine::Vec3 AimPoint() const;
    void ShowInFlight(bool on);
    void AimGun(float dt);

    engine::Transform* gun_ = nullptr;
    float restYaw_ = 0;
    float yaw_ = 0;
    engine::MeshRenderer* body_ = nullptr;
    engine::TrailRenderer* trail_ = nullptr;
    std::vector<engine::ParticleSystem*> muzzleFx_;
    std::vector<engine::ParticleSystem*> impactFx_;
    engine::Vec3 home_{0, 0, 0};
    engine::Vec3 from_{0, 0, 0};
    float clock_ = 0;
    float wait_ = 0;
    bool flying_ = false;
};

}  // namespace demo
