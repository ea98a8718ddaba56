// The web build's screen: a WebGL2 context on the page's canvas, its touch,
// mouse and key events turned into PlatformEvents, and the page's own life
// (hidden, focus, turned upright, GL context lost and back, the browser's
// back button) as events too. The browser presents each frame by itself.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/FingerSlots.h"
#include "engine/platform/Window.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;

namespace engine {

class WebWindow final : public Window {
public:
    // Null (with a log line saying why) when the browser has no WebGL2.
    static std::unique_ptr<WebWindow> Open();
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    void PollEvents(std::vector<PlatformEvent>& events) override;
    void Swap() override {}
    bool ReadPixels(ImageRgba& image) const override;
    int DrawableWidth() const override { return width_; }
    int DrawableHeight() const override { return height_; }
    bool IsOffscreen() const override { return false; }
    bool MayWaitForGpu() const override { return false; }

    // A phone draws at most this many pixels per CSS pixel: a 3x screen
    // drawn at 2x looks as sharp at arm's length for less than half the
    // fill.
    static constexpr double kMaxPixelRatio = 2.0;

    // Event handlers, called by the browser through html5.h.
    bool OnTouch(int type, const EmscriptenTouchEvent& e);
    bool OnMouse(int type, const EmscriptenMouseEvent& e);
    bool OnKey(int type, const EmscriptenKeyboardEvent& e);
    void Push(const PlatformEvent& e) { pending_.push_back(e); }
    void FitCanvas();

private:
    WebWindow() = default;

    std::intptr_t context_ = 0;
    int width_ = 1;
    int height_ = 1;
    double cssToPixels_ = 1.0;
    bool portrait_ = false;
    bool mouseDown_ = false;
    std::vector<PlatformEvent> pending_;
    FingerSlots fingers_;
};

}  // namespace engine
