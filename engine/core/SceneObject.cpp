// Active flags and the callbacks that follow them.
#include "engine/core/SceneObject.h"

#include "engine/core/Scene.h"

namespace engine {

// Keeps an object's effective active state in step with its own flag and its parent's, and tells
// its behaviours when that state flips. SetActive and OnParentChanged both lead to
// RefreshActiveInHierarchy, which wakes or disables this object's behaviours and then goes down to
// the children.
SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Parent() const {
    Transform* p = transform_.Parent();
    return p ? &p->Owner() : nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? &t->Owner() : nullptr;
}

std::string SceneObject::Path() const {
    std::string path = name_;
    for (Transform* p = transform_.Parent(); p; p = p->Parent()) path = p->Owner().Name() + "/" + path;
    return path;
}

Behaviour* SceneObject::Attach(std::unique_ptr<Behaviour> behaviour, std::uint32_t hookMask) {
    Behaviour* b = behaviour.get();
    b->owner_ = this;
    b->hookMask_ = hookMask;
    behaviours_.push_back(std::move(behaviour));
    scene_.Register(b);
    return b;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // An object on its way out can still be switched off, but never on again.
    if (active && destroying_) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    Transform* p = transform_.Parent();
    bool now = activeSelf_ && (!p || p->Owner().activeInHierarchy_);
    // If this object's state did not change, nothing below needs a visit. For example, switching
    // on a child of an inactive parent sets activeSelf_ but stops here.
    if (now == activeInHierarchy_) return;
    // Stored before the callbacks, so hooks and the children's refresh read the new state.
    activeInHierarchy_ = now;
    if (now) {
        Activate();
    } else {
        Deactivate();
    }
    // Children may be added or removed by the callbacks: walk by index.
    for (std::size_t i = 0; i < transform_.children_.size(); ++i) {
        transform_.children_[i]->Owner().RefreshActiveInHierarchy();
    }
}

void SceneObject::Activate() {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) scene_.Wake(behaviours_[i].get());
}

void SceneObject::Deactivate() {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i].get();
        if (b->enabledCalled_) {
            // Cleared before the call, so a nested deactivation from inside OnDisable does not run
            // the hook twice.
            b->enabledCalled_ = false;
            b->OnDisable();
        }
        // After OnDisable, so routines started by that hook end too.
        scene_.routines_.StopAll(b);
    }
}

void SceneObject::OnParentChanged(bool wasActiveInHierarchy, bool wasRoot) {
    bool isRoot = transform_.Parent() == nullptr;
    // The root list is corrected before the refresh, so hooks it runs see the new hierarchy.
    if (wasRoot && !isRoot) scene_.RemoveRoot(&transform_);
    if (!wasRoot && isRoot) scene_.AddRoot(&transform_);
    (void)wasActiveInHierarchy;
    RefreshActiveInHierarchy();
}

}  // namespace engine
