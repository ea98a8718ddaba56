// Trial scene behaviours.
#include "app/demo/TrialBehaviours.h"

#include "engine/core/Scene.h"
#include "engine/nav/components/NavComponents.h"
#include "engine/physics/components/PhysicsComponents.h"

namespace demo {

// Steers the trial scene's chasers and relaunches its balls. A chaser looks its target up by tag
// on each update, so it keeps after one that moves. A ball's trigger callback only counts and sets
// a flag; the next FixedUpdate does the move.
void TrialChaser::Update() {
    engine::SceneObject* target = GetScene().FindWithTag(targetTag);
    auto* agent = GetSceneObject().GetComponent<engine::NavMeshAgent>();
    if (target && agent) agent->SetDestination(target->GetTransform().Position());
}

// Counts callbacks, not objects: one target reported in ten calls adds ten.
void TrialChaser::OnTriggerStay(engine::Collider* other) {
    if (other->GetSceneObject().CompareTag(targetTag)) ++rangeContacts;
}

void TrialBall::Start() {
    home_ = GetTransform().Position();
    if (auto* rb = GetSceneObject().GetComponent<engine::Rigidbody>()) rb->velocity = launch;
}

void TrialBall::OnTriggerEnter(engine::Collider* other) {
    if (!other->GetSceneObject().CompareTag("Sea")) return;
    ++splashes;
    // Two sea contacts before the next FixedUpdate count two splashes but cause one relaunch.
    relaunch_ = true;
}

void TrialBall::FixedUpdate() {
    if (!relaunch_) return;
    relaunch_ = false;
    GetTransform().SetPosition(home_);
    if (auto* rb = GetSceneObject().GetComponent<engine::Rigidbody>()) rb->velocity = launch;
}

void RegisterTrialComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<TrialChaser>("TrialChaser");
    r.Register<TrialBall>("TrialBall");
}

}  // namespace demo
