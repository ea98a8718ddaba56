// The device's pointer and key state as behaviours read it: touches (a
// mouse counts as one finger), the horizontal pointer axis, the on-screen
// stick's keyboard/gamepad axes, and the screen size. Platforms write it.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/MathTypes.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};       // pixels, origin bottom-left
    Vec2 deltaPosition{0, 0};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int kMaxTouches = 10;

    static int touchCount() { return touchCount_; }
    static const Touch& GetTouch(int i) { return touches_[static_cast<std::size_t>(i)]; }
    // "Horizontal" / "Vertical": keyboard and gamepad, -1..1. "Mouse X":
    // the pointer's horizontal movement this frame, in pixels / 10.
    static float GetAxis(const char* name);
    static bool GetMouseButton(int button) { return button == 0 && mouseDown_; }
    static Vec2 mousePosition() { return mousePosition_; }

    // Platform side. Touches are set once per frame, before the frame runs.
    static void SetTouches(const Touch* touches, int count);
    static void SetMouse(const Vec2& position, bool down);
    static void SetMoveAxes(float horizontal, float vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    static void SetPointerDeltaX(float dx) { pointerDeltaX_ = dx; }
    static void Reset();

    // The phone's back button (Escape on desktop): true for the one frame
    // after it was pressed.
    static bool GetBackPressed() { return backNow_; }
    static void PressBack() { backPending_ = true; }
    // Frame loop: the pending press becomes this frame's.
    static void BeginFrame() {
        backNow_ = backPending_;
        backPending_ = false;
    }
    // Asks the program to close at the end of the frame.
    static void RequestQuit() { quit_ = true; }
    static bool QuitRequested() { return quit_; }

private:
    static inline std::array<Touch, kMaxTouches> touches_{};
    static inline int touchCount_ = 0;
    static inline Vec2 mousePosition_{0, 0};
    static inline bool mouseDown_ = false;
    static inline float horizontal_ = 0;
    static inline float vertical_ = 0;
    static inline float pointerDeltaX_ = 0;
    static inline bool backPending_ = false;
    static inline bool backNow_ = false;
    static inline bool quit_ = false;
};

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w;
        height_ = h;
    }

private:
    static inline int width_ = 1920;
    static inline int height_ = 1080;
};

}  // namespace engine
