// Input and window events as the frame loop sees them, free of any backend's
// types so the game and its tests can make them up by hand.
#pragma once

#include <cstdint>

namespace engine {

enum class Key : std::uint8_t {
    Unknown,
    Left,
    Right,
    Up,
    Down,
    W,
    A,
    S,
    D,
    Space,
    Enter,
    Escape,
    Back,
};

enum class PlatformEventType : std::uint8_t {
    PointerDown,
    PointerMove,
    PointerUp,
    KeyDown,
    KeyUp,
    StickMoved,
    FocusLost,
    FocusGained,
    // The window minimised, or the page hidden behind another tab or app.
    Minimised,
    Restored,
    // The screen turned upright, where the game does not play, and back.
    Portrait,
    Landscape,
    // The GL context and everything made in it went away (a phone browser
    // reclaiming its GPU), and a fresh one came back.
    ContextLost,
    ContextRestored,
    Resized,
    Quit,
};

// The mouse is pointer 0; each finger on a touch screen gets the lowest free
// id from 1 up for as long as it touches, so ids stay small and reusable.
inline constexpr int kMousePointerId = 0;

struct PlatformEvent {
    PlatformEventType type = PlatformEventType::Quit;
    int pointerId = kMousePointerId;
    // Pointer position in drawable pixels, origin top-left, y down; for
    // StickMoved the left stick's axes in -1..1 (y positive is down).
    float x = 0.0f;
    float y = 0.0f;
    Key key = Key::Unknown;
    // Drawable size after a Resized event.
    int width = 0;
    int height = 0;
};

}  // namespace engine
