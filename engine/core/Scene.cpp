// The scene's objects and the order in which their hooks run.
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {
    updaters_.reserve(256);
    fixedUpdaters_.reserve(256);
    lateUpdaters_.reserve(64);
    pendingStart_.reserve(256);
    startingNow_.reserve(256);
    pendingDestroy_.reserve(64);
}

Scene::~Scene() {
    tearingDown_ = true;
    // Goodbye callbacks first, while every object still exists, so that
    // components can leave their systems; then routines; then objects.
    for (auto& obj : objects_) {
        for (auto& b : obj->behaviours_) {
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
        }
    }
    for (auto& obj : objects_) {
        for (auto& b : obj->behaviours_) {
            // A behaviour that never awoke gets no OnDestroy, here as in DestroyNow.
            if (b->awoken_) b->OnDestroy();
        }
    }
    routines_.StopAllEverything();
    // Objects are destroyed in list order, not by hierarchy, so the child lists are emptied first
    // and no transform is left pointing at a destroyed child.
    for (auto& obj : objects_) obj->transform_.children_.clear();
    objects_.clear();
    // Systems go last, so they still exist while the destructors of the objects run.
    systems_.clear();
}

// The scene owns the object and the returned pointer is a plain reference to it. It stays valid
// when objects_ grows, because only the unique_ptrs move.
SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* obj = owned.get();
    objects_.push_back(std::move(owned));
    roots_.push_back(&obj->transform_);
    if (parent) obj->transform_.SetParent(parent, false);
    return obj;
}

void Scene::Register(Behaviour* b) {
    if (b->hookMask_ & hook::Update) updaters_.push_back(b);
    if (b->hookMask_ & hook::FixedUpdate) fixedUpdaters_.push_back(b);
    if (b->hookMask_ & hook::LateUpdate) lateUpdaters_.push_back(b);
    // While a build is open, Awake waits for EndBuild, so it can see the whole finished tree.
    // Outside a build an active behaviour wakes at once, and an inactive one is left asleep.
    if (!buildMarks_.empty()) {
        pendingAwake_.push_back(b);
    } else if (b->owner_->ActiveInHierarchy()) {
        Wake(b);
    }
}

// Awake runs once in a behaviour's life, while OnEnable runs whenever enabledCalled_ has been
// cleared. Each flag is set before its hook, so a nested Wake does not call the hook again.
void Scene::Wake(Behaviour* b) {
    if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
    }
    // Tested after Awake, which may have disabled the behaviour or deactivated its object.
    if (b->enabled_ && !b->enabledCalled_ && b->owner_->ActiveInHierarchy()) {
        b->enabledCalled_ = true;
        b->OnEnable();
        QueueStart(b);
    }
}

void Scene::QueueStart(Behaviour* b) {
    // A behaviour switched off and on before its first Start can be queued twice; RunStarts skips
    // the second entry through started_.
    if (!b->started_) pendingStart_.push_back(b);
}

// Builds nest, each remembering where its own entries begin. If an outer build has queued 3
// behaviours, an inner one gets mark 3, wakes entries from 3 on and cuts the list back to 3; the
// outer one later wakes 0 to 2.
void Scene::BeginBuild() { buildMarks_.push_back(pendingAwake_.size()); }

void Scene::EndBuild() {
    if (buildMarks_.empty()) return;
    std::size_t mark = buildMarks_.back();
    // Popped before the waking, so that a behaviour added by an Awake in the outermost build wakes
    // immediately. Inside an outer build it is appended instead, and the loop below reaches it
    // because it reads the size anew each time.
    buildMarks_.pop_back();
    // A behaviour's Awake may clone templates; their own build wakes and
    // drops what it appended, so the indices below stay valid.
    for (std::size_t i = mark; i < pendingAwake_.size(); ++i) {
        Behaviour* b = pendingAwake_[i];
        // Entries are null when the behaviour was unregistered meanwhile. Inactive ones leave the
        // list without waking.
        if (b && b->owner_->ActiveInHierarchy()) Wake(b);
    }
    pendingAwake_.resize(mark);
}

// Entries are nulled, not erased, so that a walk by index in progress neither skips nor repeats a
// behaviour. FlushDestroyed removes the gaps later, except in pendingAwake_, which EndBuild cuts
// back.
void Scene::Unregister(Behaviour* b) {
    auto clear = [b](std::vector<Behaviour*>& list) {
        for (auto& entry : list) {
            if (entry == b) entry = nullptr;
        }
    };
    clear(updaters_);
    clear(fixedUpdaters_);
    clear(lateUpdaters_);
    clear(pendingStart_);
    clear(pendingAwake_);
    listsDirty_ = true;
}

void Scene::RemoveRoot(Transform* t) { roots_.erase(std::remove(roots_.begin(), roots_.end(), t), roots_.end()); }

template <class Fn>
void Scene::Dispatch(std::vector<Behaviour*>& list, Fn&& fn) {
    // Behaviours added during the walk have not started: they wait for the
    // next frame.
    const std::size_t n = list.size();
    // Walked by index because a hook may register behaviours and reallocate the list. The state is
    // tested just before each call, so a behaviour disabled by an earlier hook is skipped in the
    // same pass.
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (b && b->started_ && b->enabled_ && b->owner_->activeInHierarchy_) fn(b);
    }
}

void Scene::RunFrameStart() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnFrameStart();
}

void Scene::RunStarts() {
    // After the swap, behaviours queued by a Start collect in pendingStart_ and wait for the next
    // call. Swapping also keeps the reserved memory of both lists in use.
    startingNow_.swap(pendingStart_);
    pendingStart_.clear();
    for (std::size_t i = 0; i < startingNow_.size(); ++i) {
        Behaviour* b = startingNow_[i];
        if (!b || b->started_ || !b->IsActiveAndEnabled()) continue;
        // Set before Start, so that enabling the behaviour again from inside it does not queue
        // another one.
        b->started_ = true;
        b->Start();
    }
    startingNow_.clear();
}

void Scene::RunFixedStep(float dt) {
    // The flag covers the systems' step as well as the FixedUpdate hooks.
    Time::SetInFixedStep(true);
    Dispatch(fixedUpdaters_, [](Behaviour* b) { b->FixedUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnFixedStep(dt);
    Time::SetInFixedStep(false);
}

// Routines are resumed last, so they see the results of every Update and of the systems' work in
// this frame.
void Scene::RunUpdate(float dt) {
    Dispatch(updaters_, [](Behaviour* b) { b->Update(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnAfterUpdate(dt);
    routines_.Tick();
}

void Scene::RunLateUpdate() { Dispatch(lateUpdaters_, [](Behaviour* b) { b->LateUpdate(); }); }

void Scene::RunFrameEnd() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnFrameEnd();
}

void Scene::DrawGizmos() {
    for (auto& obj : objects_) {
        if (!obj->activeInHierarchy_) continue;
        for (auto& b : obj->behaviours_) {
            if (b->enabled_) b->OnDrawGizmos();
        }
    }
}

// The object is deactivated and its whole subtree marked at once, but memory is released only in
// FlushDestroyed, so pointers held during the frame stay usable. Null, an object already marked
// and one from another scene are ignored.
void Scene::Destroy(SceneObject* object) {
    if (!object || object->destroying_ || &object->scene_ != this) return;
    object->SetActive(false);
    std::vector<Transform*> stack{&object->transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->Owner().destroying_ = true;
        for (Transform* c : t->children_) stack.push_back(c);
    }
    // Only the top object is queued; DestroyNow reaches the descendants itself.
    pendingDestroy_.push_back(object);
}

void Scene::DestroyNow(SceneObject* object) {
    // Children first, deepest last-in first-out, then the object itself.
    while (!object->transform_.children_.empty()) DestroyNow(&object->transform_.children_.back()->Owner());
    for (auto& b : object->behaviours_) {
        if (b->awoken_) b->OnDestroy();
        // Needs the behaviour alive, since stopping a routine lowers the count kept in its owner.
        routines_.StopAll(b.get());
        Unregister(b.get());
    }
    // Read before detaching, because afterwards a former child has no parent either.
    bool wasRoot = object->transform_.Parent() == nullptr;
    object->transform_.DetachFromParent();
    if (wasRoot) RemoveRoot(&object->transform_);
    auto it = std::find_if(objects_.begin(), objects_.end(), [object](const auto& p) { return p.get() == object; });
    if (it != objects_.end()) {
        // Swapping with the last entry avoids shifting the list but changes its order, so objects_
        // says nothing about creation or hierarchy order.
        std::swap(*it, objects_.back());
        objects_.pop_back();
    }
}

void Scene::FlushDestroyed() {
    // The size is read on each pass, so objects that an OnDestroy hands to Destroy are removed in
    // this same flush.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        // A child may have been queued along with its parent and already be gone.
        SceneObject* obj = pendingDestroy_[i];
        bool alive = std::any_of(objects_.begin(), objects_.end(), [obj](const auto& p) { return p.get() == obj; });
        if (alive) DestroyNow(obj);
    }
    pendingDestroy_.clear();
    if (listsDirty_) {
        auto compact = [](std::vector<Behaviour*>& list) { list.erase(std::remove(list.begin(), list.end(), nullptr), list.end()); };
        compact(updaters_);
        compact(fixedUpdaters_);
        compact(lateUpdaters_);
        compact(pendingStart_);
        listsDirty_ = false;
    }
}

// Leading slashes are dropped and the first segment picks the root: "/Level/Door/Knob" looks for
// "Door/Knob" under "Level". Roots may share a name, so when one does not lead to a usable object
// the next is tried.
SceneObject* Scene::Find(std::string_view path, bool includeInactive) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Transform* root : roots_) {
        SceneObject& r = root->Owner();
        if (r.Name() != rootName || r.destroying_) continue;
        Transform* t = root->Find(rest);
        if (t && (includeInactive || t->Owner().ActiveInHierarchy())) return &t->Owner();
    }
    return nullptr;
}

namespace {

// Depth first in hierarchy order (so answers do not depend on creation
// order), without allocating: finders may run every frame.
template <class Pred>
SceneObject* Search(Transform* t, bool includeInactive, Pred& pred) {
    SceneObject& o = t->Owner();
    // Descendants of an inactive object are inactive too, so the whole branch can be left out.
    if (!includeInactive && !o.ActiveInHierarchy()) return nullptr;
    if (!o.IsDestroying() && pred(o)) return &o;
    for (Transform* c : t->Children()) {
        if (SceneObject* hit = Search(c, includeInactive, pred)) return hit;
    }
    return nullptr;
}

template <class Pred>
SceneObject* SearchRoots(const std::vector<Transform*>& roots, bool includeInactive, Pred pred) {
    for (Transform* root : roots) {
        if (SceneObject* hit = Search(root, includeInactive, pred)) return hit;
    }
    return nullptr;
}

}  // namespace

SceneObject* Scene::FindByName(std::string_view name, bool includeInactive) const {
    return SearchRoots(roots_, includeInactive, [name](SceneObject& o) { return o.Name() == name; });
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    return SearchRoots(roots_, false, [tag](SceneObject& o) { return o.CompareTag(tag); });
}

void Scene::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    // The predicate returns false even on a match, which keeps the search going through all active
    // objects. Matches are appended; out is not cleared first.
    SearchRoots(roots_, false, [tag, &out](SceneObject& o) {
        if (o.CompareTag(tag)) out.push_back(&o);
        return false;
    });
}

}  // namespace engine
