// Position, rotation and scale of a scene object, relative to its parent,
// and the ordered list of its children.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) { Touch(); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return owner_; }

    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        Touch();
    }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        Touch();
    }
    Vec3 LocalEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) {
        localRotation_ = math::FromEuler(degrees);
        Touch();
    }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::FromEuler(degrees)); }

    Vec3 Forward() const { return Rotation() * math::Forward; }
    Vec3 Right() const { return Rotation() * math::Right; }
    Vec3 Up() const { return Rotation() * math::Up; }

    // Rises whenever the world pose may have changed: a change of this
    // transform's own pose or parent, or of any of its parents'. The same
    // value means the same world pose, to the bit, so a follower can skip
    // working it out again.
    std::uint64_t WorldVersion() const;

    // Local-to-world matrix, including scale.
    Mat4 LocalToWorld() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }

    // Turns so that forward points at `worldTarget`.
    void LookAt(const Vec3& worldTarget, const Vec3& up = math::Up);
    void Rotate(const Vec3& eulerDegrees);
    void Translate(const Vec3& worldOffset) { SetPosition(Position() + worldOffset); }

    Transform* Parent() const { return parent_; }
    // Moves under `parent` (nullptr: the scene root) as its last child.
    // With `keepWorld` the world pose stays as it was.
    void SetParent(Transform* parent, bool keepWorld = true);
    std::size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& Children() const { return children_; }
    // Room for `count` children, for a parent that takes pooled objects in
    // play: moving them under it then allocates nothing.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // A descendant by a path of child names ("GunTotalNode/GunTop"); the
    // first child with each name wins. Empty path: this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

private:
    friend class SceneObject;
    friend class Scene;
    void DetachFromParent();
    // Each change takes the next number of one count shared by every
    // transform, so the highest number along a chain of parents rises with
    // any change in it, a change of parent included.
    void Touch() { version_ = ++changes_; }

    static inline std::uint64_t changes_ = 0;
    std::uint64_t version_ = 0;
    SceneObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
