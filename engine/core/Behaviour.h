// The base of every component. The hooks are all optional; the scene calls
// only those a behaviour overrides (its hook mask), so a thousand objects
// with a few updating behaviours cost only those few.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class SceneObject;
class Scene;
class Transform;

namespace hook {
enum : std::uint32_t {
    Update = 1u << 0,
    FixedUpdate = 1u << 1,
    LateUpdate = 1u << 2,
    TriggerEnter = 1u << 3,
    TriggerStay = 1u << 4,
};
}

class Behaviour : public Object {
public:
    Behaviour() = default;
    ~Behaviour() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnDrawGizmos() {}

    SceneObject& GetSceneObject() const { return *owner_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }
    bool HasAwoken() const { return awoken_; }

    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(RoutineHandle& handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    // Routines of this behaviour that are running and not asked to stop.
    std::uint32_t RunningRoutineCount() const { return routines_; }

    std::uint32_t HookMask() const { return hookMask_; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class RoutineScheduler;

    SceneObject* owner_ = nullptr;
    std::uint32_t hookMask_ = 0;
    // Kept by the scheduler, so that switching off a pooled object with no
    // routine running skips the search of every routine slot.
    std::uint32_t routines_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
};

// Which of the per-frame and trigger hooks T overrides.
template <class T>
constexpr std::uint32_t HookMaskOf() {
    std::uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>) mask |= hook::Update;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>) mask |= hook::FixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>) mask |= hook::LateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Behaviour::OnTriggerEnter)>) mask |= hook::TriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Behaviour::OnTriggerStay)>) mask |= hook::TriggerStay;
    return mask;
}

// The base of every collider; physics provides the shapes. Declared here
// because the trigger hooks pass the other collider.
class Collider : public Behaviour {
public:
    bool isTrigger = false;
};

}  // namespace engine
