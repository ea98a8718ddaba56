// Input state set by the platform once a frame.
#include "engine/core/Input.h"

#include <algorithm>
#include <cstring>

namespace engine {

// Answers axis queries by name, with 0 for an unknown one, from state that the platform setters
// overwrite.
float Input::GetAxis(const char* name) {
    if (std::strcmp(name, "Horizontal") == 0) return horizontal_;
    if (std::strcmp(name, "Vertical") == 0) return vertical_;
    if (std::strcmp(name, "Mouse X") == 0) return pointerDeltaX_ / 10.0f;
    return 0;
}

void Input::SetTouches(const Touch* touches, int count) {
    // Extra touches are dropped and a negative count becomes 0; slots past the count keep old
    // data.
    touchCount_ = std::clamp(count, 0, kMaxTouches);
    for (int i = 0; i < touchCount_; ++i) touches_[static_cast<std::size_t>(i)] = touches[i];
}

void Input::SetMouse(const Vec2& position, bool down) {
    mousePosition_ = position;
    mouseDown_ = down;
}

void Input::Reset() {
    touchCount_ = 0;
    mouseDown_ = false;
    // The last mouse position is left as it was.
    horizontal_ = vertical_ = pointerDeltaX_ = 0;
    backPending_ = backNow_ = quit_ = false;
}

}  // namespace engine
