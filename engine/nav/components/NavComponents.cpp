// Navigation components.
#include "engine/nav/components/NavComponents.h"

#include "engine/core/Scene.h"
#include "engine/nav/components/NavSystem.h"

namespace engine {

// Only queues the tile; its layouts are rasterised when the system next follows its tiles, in a
// step or an isOnNavMesh query.
void NavSeaTile::Awake() { GetScene().System<NavSystem>().Add(this); }

void NavSeaTile::OnDestroy() { GetScene().System<NavSystem>().Remove(this); }

void NavMeshAgent::Awake() {
    system_ = &GetScene().System<NavSystem>();
    // The first agent makes the system create its crowd, which Agent() dereferences without a
    // check.
    handle_ = system_->AddAgent(this);
}

void NavMeshAgent::OnDestroy() {
    if (system_) system_->RemoveAgent(this);
}

NavAgent* NavMeshAgent::Agent() const { return system_ ? system_->Crowd().Agent(handle_) : nullptr; }

void NavMeshAgent::OnEnable() {
    if (NavAgent* a = Agent()) {
        // Resumes from wherever the object was put meanwhile.
        Vec3 p = GetTransform().Position();
        a->SetPosition(p);
        a->SetRotation(GetTransform().Rotation());
        a->ClearDestination();
        a->SetEnabled(true);
        // Matches the pose just handed over, so the next step sees no move by the game. With the
        // old value, a ship re-enabled on land 2 units from its last open-water spot would be slid
        // along the coast.
        written_ = {p.x, 0, p.z};
        writtenRotation_ = GetTransform().Rotation();
    }
}

void NavMeshAgent::OnDisable() {
    if (NavAgent* a = Agent()) a->SetEnabled(false);
}

void NavMeshAgent::SetDestination(const Vec3& destination) {
    // A destination given while switched off is dropped, so set it after enabling.
    if (!IsActiveAndEnabled()) return;
    if (NavAgent* a = Agent()) a->SetDestination(destination);
}

bool NavMeshAgent::isOnNavMesh() const {
    // The system follows its tiles first, so a tile jump made earlier this frame already counts.
    return IsActiveAndEnabled() && system_ && system_->IsOnNavMesh(*this);
}

Vec3 NavMeshAgent::velocity() const {
    NavAgent* a = Agent();
    return a && IsActiveAndEnabled() ? a->Velocity() : Vec3(0);
}

bool NavMeshAgent::HasArrived() const {
    NavAgent* a = Agent();
    return a && a->Arrived();
}

void RegisterNavComponents() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    r.Register<IslandFootprint>("IslandFootprint");
    r.Register<NavSeaTile>("NavSeaTile");
    r.Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace engine
