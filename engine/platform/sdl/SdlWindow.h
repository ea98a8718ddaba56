// The desktop window: an SDL2 window with an OpenGL ES 3.0 context, its
// input turned into PlatformEvents, buffer swaps and frame read-back.
#pragma once

#include "engine/platform/FingerSlots.h"
#include "engine/platform/ImageRgba.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/Window.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct _SDL_GameController;

namespace engine {

struct WindowSettings {
    std::string title = "broadside";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    // Render without a display (SDL's offscreen driver, EGL pbuffer). Also
    // chosen by itself when no display can be opened.
    bool offscreen = false;
};

class SdlWindow final : public Window {
public:
    // Null (with a log line saying why) when no window or no GLES 3.0
    // context can be had. The context is current on return.
    static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void PollEvents(std::vector<PlatformEvent>& events) override;
    void Swap() override;
    bool SetVsync(bool on);

    bool ReadPixels(ImageRgba& image) const override;

    int DrawableWidth() const override { return width_; }
    int DrawableHeight() const override { return height_; }
    bool IsOffscreen() const override { return offscreen_; }
    const std::string& GlRendererName() const { return rendererName_; }

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    _SDL_GameController* controller_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool offscreen_ = false;
    std::string rendererName_;
    FingerSlots fingers_;
    float stickX_ = 0.0f;
    float stickY_ = 0.0f;
};

}  // namespace engine
