// Behaviours of the physics and navigation trial scene: ships that chase a
// moving target round the islands and count what their range boxes see,
// and balls fired in arcs that count their splashes.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"

namespace demo {

// Chases the object tagged `targetTag` with its navigation agent.
class TrialChaser : public engine::Behaviour {
public:
    std::string targetTag = "Target";
    int rangeContacts = 0;  // stays in its range boxes (children report here)
    static void DeclareFields(engine::FieldTable<TrialChaser>& f) {
        f.Field("targetTag", &TrialChaser::targetTag).Field("rangeContacts", &TrialChaser::rangeContacts);
    }
    void Update() override;
    void OnTriggerStay(engine::Collider* other) override;
};

// Flies in an arc under gravity; on touching the object tagged "Sea" it
// counts a splash and is launched again from where it started.
class TrialBall : public engine::Behaviour {
public:
    engine::Vec3 launch{0, 8, 8};
    int splashes = 0;
    static void DeclareFields(engine::FieldTable<TrialBall>& f) {
        f.Field("launch", &TrialBall::launch).Field("splashes", &TrialBall::splashes);
    }
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Vec3 home_{0, 0, 0};
    bool relaunch_ = false;
};

void RegisterTrialComponents();

}  // namespace demo
