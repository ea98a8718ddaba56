// An object of a scene: name, tag, active flag, a transform and behaviours.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Switching off runs OnDisable and ends the routines of every behaviour
    // below; switching on wakes behaviours that never woke and queues Start.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& GetScene() const { return scene_; }
    SceneObject* Parent() const;
    // A descendant by a path of child names.
    SceneObject* FindChild(std::string_view path) const;
    // "Root/Child/Leaf"
    std::string Path() const;

    template <class T>
    T* AddComponent() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Attach(std::move(owned), HookMaskOf<T>());
        return raw;
    }
    // Adds a behaviour made elsewhere (the component registry).
    Behaviour* Attach(std::unique_ptr<Behaviour> behaviour, std::uint32_t hookMask);

    template <class T>
    T* GetComponent() const {
        for (const auto& b : behaviours_) {
            if (T* t = dynamic_cast<T*>(b.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& b : behaviours_) {
            if (T* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        }
    }
    // On this object or the nearest parent that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent()) {
            if (T* c = t->Owner().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    // On this object or a descendant, depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* c = GetComponent<T>()) return c;
        for (Transform* child : transform_.Children()) {
            if (T* c = child->Owner().GetComponentInChildren<T>(includeInactive)) return c;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (Transform* child : transform_.Children()) child->Owner().GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

    bool IsDestroying() const { return destroying_; }

private:
    friend class Transform;
    friend class Scene;
    friend class Behaviour;

    void OnParentChanged(bool wasActiveInHierarchy, bool wasRoot);
    void RefreshActiveInHierarchy();
    void Activate();
    void Deactivate();

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace engine
