// The slot table behind object handles.
#include "engine/core/Object.h"

namespace engine {

Object::Object() {
    std::uint32_t index;
    if (!free_.empty()) {
        // The most recently freed slot is taken first.
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = this;
    id_ = {index, slots_[index].generation};
    ++live_;
}

Object::~Object() {
    Slot& slot = slots_[id_.index];
    slot.object = nullptr;
    // The new generation makes ids taken earlier stop resolving; 0 is skipped on wrap-around
    // because Ref treats it as null.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(id_.index);
    --live_;
}

}  // namespace engine
