// The desktop window's input: SDL events pushed into its queue come out as
// the engine's pointer, key, stick and window events.
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// Feeds hand-made SDL events to a real offscreen window and checks what its poll hands back. Each
// test opens its own 320 by 200 window, pushes events onto SDL's queue, then drains them through
// `Poll` and compares their number, order and contents. The checks count events exactly, so the
// queue has to be empty before a case begins: `SetUp` drains it once, and each case polls before
// the next one pushes.
class SdlWindowTest : public testing::Test {
protected:
    void SetUp() override {
        WindowSettings settings;
        settings.width = 320;
        settings.height = 200;
        settings.offscreen = true;
        settings.vsync = false;
        window_ = SdlWindow::Open(settings);
        // A skip raised in `SetUp` also keeps the test body from running, so the bodies can use
        // `window_` without a null check.
        if (!window_) {
            GTEST_SKIP() << "no window could be opened (see the log); window tests skipped";
        }
        Poll();  // whatever the driver queued on opening
    }

    // Starts from an empty list on each call, so the size counts only what arrived since the
    // previous poll.
    std::vector<PlatformEvent> Poll() {
        std::vector<PlatformEvent> events;
        window_->PollEvents(events);
        return events;
    }

    // Motion and button events are separate members of the `SDL_Event` union, so the type decides
    // which one is filled. Positions are in window units.
    static void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        SDL_PushEvent(&e);
    }

    // SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's window
    // units.
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<SdlWindow> window_;
};

TEST_F(SdlWindowTest, MouseIsPointerZeroAndTouchCopiesAreDropped) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushMouse(SDL_MOUSEMOTION, 30, 40);
    // SDL marks the mouse events it makes up from touches with this id. Let through, one touch
    // would count twice, so four pushes must give three events.
    PushMouse(SDL_MOUSEMOTION, 1, 1, SDL_TOUCH_MOUSEID);
    PushMouse(SDL_MOUSEBUTTONUP, 30, 40);
    const std::vector<PlatformEvent> events = Poll();
    ASSERT_EQ(events.size(), 3u);
    const PlatformEventType expected[] = {PlatformEventType::PointerDown, PlatformEventType::PointerMove,
                                          PlatformEventType::PointerUp};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].type, expected[i]);
        EXPECT_EQ(events[i].pointerId, kMousePointerId);
    }
    // Mouse positions come out in drawable pixels: if the drawable were 640 wide, x = 10 would
    // become 10 * 640 / 320 = 20.
    EXPECT_FLOAT_EQ(events[0].x, 10.0f * static_cast<float>(window_->DrawableWidth()) / 320.0f);
    EXPECT_FLOAT_EQ(events[1].y, 40.0f * static_cast<float>(window_->DrawableHeight()) / 200.0f);
}

TEST_F(SdlWindowTest, FingersGetSmallIdsThatAreReused) {
    // Finger 9001 takes id 1 and 42 takes id 2; lifting 9001 frees id 1, which finger 7 then gets.
    PushFinger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 42, 0.1f, 0.1f);
    PushFinger(SDL_FINGERMOTION, 9001, 0.75f, 0.5f);
    PushFinger(SDL_FINGERUP, 9001, 0.75f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 7, 0.2f, 0.2f);
    PushFinger(SDL_FINGERMOTION, 555, 0.3f, 0.3f);  // never went down: ignored
    const std::vector<PlatformEvent> events = Poll();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].pointerId, 1);
    EXPECT_EQ(events[1].pointerId, 2);
    EXPECT_EQ(events[2].type, PlatformEventType::PointerMove);
    EXPECT_EQ(events[2].pointerId, 1);
    // A finger's fraction is multiplied by the drawable size alone: 0.75 of a 640 pixel width is
    // 480.
    EXPECT_FLOAT_EQ(events[2].x, 0.75f * static_cast<float>(window_->DrawableWidth()));
    EXPECT_FLOAT_EQ(events[2].y, 0.5f * static_cast<float>(window_->DrawableHeight()));
    EXPECT_EQ(events[3].type, PlatformEventType::PointerUp);
    EXPECT_EQ(events[4].type, PlatformEventType::PointerDown);
    EXPECT_EQ(events[4].pointerId, 1) << "a lifted finger's id is free again";
}

TEST_F(SdlWindowTest, KeysStickAndWindowEvents) {
    struct KeyCase {
        SDL_Keycode code;
        Key key;
    };
    const KeyCase keys[] = {{SDLK_a, Key::A}, {SDLK_LEFT, Key::Left}, {SDLK_ESCAPE, Key::Escape},
                            {SDLK_AC_BACK, Key::Back}, {SDLK_F7, Key::Unknown}};
    for (const KeyCase& k : keys) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k.code;
        // SDL copies the event into its queue, so the same struct can be altered and pushed again.
        SDL_PushEvent(&e);
        e.key.repeat = 1;  // held-key repeats are not new presses
        SDL_PushEvent(&e);
        std::vector<PlatformEvent> events = Poll();
        if (k.key == Key::Unknown) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u) << "key " << k.code;
        EXPECT_EQ(events[0].type, PlatformEventType::KeyDown);
        EXPECT_EQ(events[0].key, k.key);
    }

    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The axis range is lopsided, yet both ends must reach exactly one: plain division by 32767
    // would give about -1.00003 here and fail the check.
    axis.caxis.value = -32768;
    SDL_PushEvent(&axis);
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    axis.caxis.value = 32767;
    SDL_PushEvent(&axis);
    std::vector<PlatformEvent> stick = Poll();
    ASSERT_EQ(stick.size(), 2u);
    // The second event carries both axes, so the x from the first push must be remembered when
    // only y changes.
    EXPECT_EQ(stick[1].type, PlatformEventType::StickMoved);
    EXPECT_FLOAT_EQ(stick[1].x, -1.0f);
    EXPECT_FLOAT_EQ(stick[1].y, 1.0f);

    struct WindowCase {
        Uint8 sdl;
        PlatformEventType type;
    };
    const WindowCase windowCases[] = {{SDL_WINDOWEVENT_FOCUS_LOST, PlatformEventType::FocusLost},
                                      {SDL_WINDOWEVENT_FOCUS_GAINED, PlatformEventType::FocusGained},
                                      {SDL_WINDOWEVENT_MINIMIZED, PlatformEventType::Minimised},
                                      {SDL_WINDOWEVENT_RESTORED, PlatformEventType::Restored}};
    for (const WindowCase& w : windowCases) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = w.sdl;
        SDL_PushEvent(&e);
        std::vector<PlatformEvent> events = Poll();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, w.type);
    }
    // Quit is an SDL event type of its own, not a window event subtype, so it stands outside the
    // table.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    std::vector<PlatformEvent> last = Poll();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].type, PlatformEventType::Quit);
}

}  // namespace
}  // namespace engine
