// The offscreen GLES 3 window and renderer the rendered benches draw into:
// 1280x720 and no vsync, so a frame takes only what it costs.
#pragma once

#include <memory>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"

namespace bench_support {

struct OffscreenGl {
    std::unique_ptr<engine::SdlWindow> window;  // made first, so it outlives the renderer
    engine::Renderer renderer;

    // False when this machine can make no GLES 3 context.
    bool Open() {
        engine::WindowSettings settings;
        settings.width = 1280;
        settings.height = 720;
        settings.offscreen = true;
        settings.vsync = false;
        window = engine::SdlWindow::Open(settings);
        return window && renderer.Initialise();
    }
    int Width() const { return window->DrawableWidth(); }
    int Height() const { return window->DrawableHeight(); }
};

}  // namespace bench_support
