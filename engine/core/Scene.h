// One loaded scene: its objects, the behaviours' hook lists, its routines
// and its systems. Leaving a scene destroys everything of it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }

    // A new active object at the root (or under `parent`).
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Destroyed at the end of the frame: switched off now, removed then.
    void Destroy(SceneObject* object);

    // Active objects only, like every finder below unless told otherwise.
    // A path starts at a root object ("GameUICanvas/PlayingUI/JoyStick").
    SceneObject* Find(std::string_view path, bool includeInactive = false) const;
    SceneObject* FindByName(std::string_view name, bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    const std::vector<Transform*>& Roots() const { return roots_; }
    std::size_t ObjectCount() const { return objects_.size(); }

    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (Transform* root : roots_) {
            if (T* c = root->Owner().GetComponentInChildren<T>(includeInactive)) return c;
        }
        return nullptr;
    }

    // The scene's system of type T, made on first use.
    template <class T>
    T& System() {
        for (auto& [type, sys] : systems_) {
            if (type == std::type_index(typeid(T))) return static_cast<T&>(*sys);
        }
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        systems_.emplace_back(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (const auto& [type, sys] : systems_) {
            if (type == std::type_index(typeid(T))) return static_cast<T*>(sys.get());
        }
        return nullptr;
    }

    RoutineScheduler& Routines() { return routines_; }

    // While a scene or template is being built, Awake waits; EndBuild then
    // wakes every behaviour made since BeginBuild, in creation order.
    void BeginBuild();
    void EndBuild();

    // One frame's worth of hooks, in the engine's order.
    void RunStarts();
    void RunFixedStep(float dt);
    void RunUpdate(float dt);
    void RunLateUpdate();
    void RunFrameStart();
    void RunFrameEnd();
    void FlushDestroyed();
    // Calls OnDrawGizmos of every active behaviour.
    void DrawGizmos();

private:
    friend class SceneObject;
    friend class Behaviour;

    void Register(Behaviour* b);
    void Unregister(Behaviour* b);
    void Wake(Behaviour* b);
    void QueueStart(Behaviour* b);
    void AddRoot(Transform* t) { roots_.push_back(t); }
    void RemoveRoot(Transform* t);
    void DestroyNow(SceneObject* object);
    template <class Fn>
    void Dispatch(std::vector<Behaviour*>& list, Fn&& fn);

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Behaviour*> updaters_;
    std::vector<Behaviour*> fixedUpdaters_;
    std::vector<Behaviour*> lateUpdaters_;
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> startingNow_;
    std::vector<Behaviour*> pendingAwake_;
    std::vector<std::size_t> buildMarks_;
    std::vector<SceneObject*> pendingDestroy_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
    RoutineScheduler routines_;
    bool listsDirty_ = false;
    bool tearingDown_ = false;
};

}  // namespace engine
