// Transform hierarchy maths: world poses are composed from the parents on
// demand, so moving a ship moves its gun groups without any bookkeeping.
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

// Works out world poses by walking the parent links at each query, and turns world-space writes
// back into local values against the current parent. Writes to the pose or the parent end in
// Touch, which is what moves WorldVersion on. Reparenting reads the old world pose, relinks both
// sides of the hierarchy, restores the pose if asked and then tells the owning object.
Vec3 Transform::Position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

Quat Transform::Rotation() const {
    if (!parent_) return localRotation_;
    // From the root down, in the same order of operations as nesting each
    // parent's rotation into the next.
    constexpr int kDeepest = 16;
    const Transform* chain[kDeepest];
    int depth = 0;
    for (const Transform* t = this; t; t = t->parent_) {
        // A chain of more than 16 transforms would overrun the array, so it recurses through the
        // parent instead; the products still nest from the root down.
        if (depth == kDeepest) return parent_->Rotation() * localRotation_;
        chain[depth++] = t;
    }
    Quat rotation = chain[depth - 1]->localRotation_;
    for (int i = depth - 2; i >= 0; --i) rotation = rotation * chain[i]->localRotation_;
    return rotation;
}

// Multiplies scales axis by axis and ignores rotation, so a turned child under an unevenly scaled
// parent gets an approximation; LocalToWorld holds the exact result.
Vec3 Transform::LossyScale() const {
    if (!parent_) return localScale_;
    return parent_->LossyScale() * localScale_;
}

void Transform::SetPosition(const Vec3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

void Transform::SetRotation(const Quat& world) {
    // Normalising keeps rounding errors from building up as rotations are read, combined and
    // written back.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
    Touch();
}

std::uint64_t Transform::WorldVersion() const {
    std::uint64_t version = version_;
    for (const Transform* t = parent_; t; t = t->parent_) version = std::max(version, t->version_);
    return version;
}

Mat4 Transform::LocalToWorld() const {
    // Applied right to left: scale, then rotation, then translation, the same order as
    // TransformPoint.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    // Up the parents one by one, in the same order of operations as nesting
    // each into the next.
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->parent_) p = t->localPosition_ + t->localRotation_ * (t->localScale_ * p);
    return p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    // The parents' transforms are undone first, from the root down, then this one's in reverse
    // order: translation, rotation, scale.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 unrotated = glm::inverse(localRotation_) * (p - localPosition_);
    // An axis scaled to zero has no inverse; it yields 0 rather than infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    Vec3 d = worldTarget - Position();
    // A target at our own position gives no direction, so the rotation stays as it was.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(math::LookRotation(d, up));
}

void Transform::Rotate(const Vec3& eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes, not its parent's.
    localRotation_ = glm::normalize(localRotation_ * math::FromEuler(eulerDegrees));
    Touch();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Touch();
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Parenting to itself or a descendant would close a loop, and every walk up the parents would
    // then never end.
    if (parent == this || (parent && parent->IsChildOf(*this))) return;
    // These must be read before detaching, since they depend on the old parent.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    bool wasActive = owner_.ActiveInHierarchy();
    bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    }
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->LossyScale() : Vec3(1.0f);
        auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        // A world scale of 6 under a parent scaled by 2 becomes a local scale of 3.
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    // Covers the scale written directly above, and the parent change when the world pose is not
    // kept.
    Touch();
    owner_.OnParentChanged(wasActive, wasRoot);
}

std::size_t Transform::SiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal: with three children, index 9 becomes 2, the last place.
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips empty names, so leading, trailing or doubled slashes have no effect.
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->owner_.Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// The walk starts at this transform, so it counts as its own child; SetParent's loop check can
// rely on that.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace engine
