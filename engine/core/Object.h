// Base of everything that lives in a scene (objects and their behaviours),
// and the handles that read as absent once their target is gone.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Slot index plus generation: an id is never reused for another object.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // The live object with this id, or nullptr once it has been destroyed.
    // Inline: every handle's look-up comes here, many times a frame.
    static Object* Resolve(ObjectId id) {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static std::size_t LiveCount() { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // Constant-initialised, so objects made before main find them ready.
    static inline std::vector<Slot> slots_;
    static inline std::vector<std::uint32_t> free_;
    static inline std::size_t live_ = 0;

    ObjectId id_;
};

// A non-owning reference that becomes null when its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->Id() : ObjectId{}) {}

    T* Get() const {
        if (id_.generation == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(id_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    // Whether this refers to `target`, a live object, without looking it up.
    bool RefersTo(const T& target) const { return id_.generation != 0 && id_ == target.Id(); }
    void Reset() { id_ = {}; }

private:
    ObjectId id_;
};

}  // namespace engine
