// SDL2 window and GLES 3.0 context; SDL's events mapped onto PlatformEvents.
#include "engine/platform/sdl/SdlWindow.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Opens an SDL window with a GLES context and, at each PollEvents call, turns SDL's queued events
// into PlatformEvents. Open chooses the video driver, makes window and context as a pair and hands
// back an owner whose destructor takes them down in reverse. width_ and height_ hold the drawable
// size in pixels: Open fills them, a size change refreshes them, and pointer scaling and
// ReadPixels depend on them. Finger slots and stick axes are kept from one poll to the next. A key
// without an entry in MapKey becomes Key::Unknown, which PollEvents drops.
Key MapKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Back;
    default: return Key::Unknown;
    }
}

// Sint16 runs from -32768 to 32767, so each side has its own divisor: -32768 gives exactly -1,
// 32767 exactly 1 and 0 stays 0. With 32767 for both, a stick pushed fully to the negative side
// would pass -1.
float StickAxis(Sint16 value) {
    return value < 0 ? static_cast<float>(value) / 32768.0f : static_cast<float>(value) / 32767.0f;
}

// SDL picks the window's pixel format from the GL attributes, so they must be set before
// SDL_CreateWindow. For the same reason another depth size needs a new window, not only a new
// context. Returns null on failure; the caller owns the window.
SDL_Window* CreateGlWindow(const WindowSettings& settings, int depthBits) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // With high DPI allowed, the drawable can hold more pixels than the window's nominal size, so
    // the two sizes must not be mixed.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                            settings.height, flags);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& settings) {
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    bool offscreen = settings.offscreen;
    // A driver named in the environment wins over settings.offscreen: the hint is then not given.
    if (offscreen && !driverChosen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        Debug::Log(std::string("SdlWindow: no video (") + SDL_GetError() + "), trying offscreen rendering");
        // Clears away the half-started SDL before the second try. The hint is set after SDL_Quit
        // because quitting also drops hints. The second try leaves out the game controllers.
        SDL_Quit();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Debug::Log(std::string("SdlWindow: cannot start SDL video: ") + SDL_GetError());
            return nullptr;
        }
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Asks which driver really runs, since the environment or the fallback above may have decided
    // against the settings.
    offscreen = driver != nullptr && std::strcmp(driver, "offscreen") == 0;

    // From here on result owns what is made, so an early return cleans up through the destructor.
    std::unique_ptr<SdlWindow> result(new SdlWindow());
    result->offscreen_ = offscreen;
    // Some GLES drivers offer only a 16-bit depth buffer.
    for (int depthBits : {24, 16}) {
        result->window_ = CreateGlWindow(settings, depthBits);
        if (result->window_ == nullptr) {
            continue;
        }
        result->context_ = SDL_GL_CreateContext(result->window_);
        if (result->context_ != nullptr) {
            break;
        }
        // A window that got no context is destroyed, and the pointer cleared, so that the next
        // pass starts afresh and the destructor does not destroy it a second time.
        SDL_DestroyWindow(result->window_);
        result->window_ = nullptr;
    }
    // Reached with a null context whether the windows or the contexts failed; the log shows SDL's
    // last error.
    if (result->context_ == nullptr) {
        Debug::Log(std::string("SdlWindow: no OpenGL ES 3.0 context: ") + SDL_GetError());
        return nullptr;
    }
    // glGetString needs a current context, which SDL_GL_CreateContext has just made. It may return
    // null, which must not reach std::string.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    result->rendererName_ = renderer != nullptr ? renderer : "unknown";
    Debug::Log(std::string("SdlWindow: ") + (version != nullptr ? version : "?") + " on " + result->rendererName_ +
               (offscreen ? " (offscreen)" : ""));
    // A refused vsync is logged but does not keep the window from opening.
    result->SetVsync(settings.vsync);
    // The size is asked for, not copied from the settings: on a high-DPI screen a 1280x720 window
    // may have 2560x1440 pixels.
    SDL_GL_GetDrawableSize(result->window_, &result->width_, &result->height_);
    return result;
}

// The context goes before the window it belongs to, and SDL_Quit comes last because the other
// calls need SDL running. The null checks matter for an object that Open gave up on halfway.
SdlWindow::~SdlWindow() {
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
    }
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_Quit();
}

// Interval 1 makes Swap wait for the screen's refresh, 0 does not wait. It applies to the current
// context; false means the driver refused.
bool SdlWindow::SetVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        Debug::Log(std::string("SdlWindow: cannot set vsync: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

// Fills image with tightly packed RGBA, top row first. A frame must be read before Swap, as the
// back buffer's content is undefined afterwards. On failure image is left empty and the result is
// false.
bool SdlWindow::ReadPixels(ImageRgba& image) const {
    image.width = width_;
    image.height = height_;
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    image.pixels.resize(rowBytes * static_cast<std::size_t>(height_));
    // Keeps GL from padding rows, so they match rowBytes. With an alignment of 8, a row 3 pixels
    // wide would take 16 bytes instead of 12 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        Debug::Log("SdlWindow: reading the frame back failed");
        image = ImageRgba{};
        return false;
    }
    // GL's rows start at the bottom.
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from the outside in, with row as scratch space. At height 5, rows 0 and 4 change
    // places, then 1 and 3, and the middle row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* top = image.pixels.data() + static_cast<std::size_t>(y) * rowBytes;
        std::uint8_t* bottom = image.pixels.data() + static_cast<std::size_t>(height_ - 1 - y) * rowBytes;
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    return true;
}

// Appends to events without clearing it and returns once SDL's queue is empty. Mouse positions
// arrive in window units and fingers as fractions of the window; both leave as drawable pixels.
void SdlWindow::PollEvents(std::vector<PlatformEvent>& events) {
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // Drawable pixels per window unit: 2560 over 1280 gives 2, so a mouse x of 100 becomes 200. A
    // window size of 0 counts as 1 to avoid dividing by zero.
    const float pixelScaleX = static_cast<float>(width_) / static_cast<float>(windowWidth > 0 ? windowWidth : 1);
    const float pixelScaleY = static_cast<float>(height_) / static_cast<float>(windowHeight > 0 ? windowHeight : 1);

    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        PlatformEvent out;
        switch (e.type) {
        case SDL_QUIT:
            out.type = PlatformEventType::Quit;
            events.push_back(out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events already; SDL's mouse copies of them would double every tap.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? PlatformEventType::PointerDown : PlatformEventType::PointerUp;
            out.x = static_cast<float>(e.button.x) * pixelScaleX;
            out.y = static_cast<float>(e.button.y) * pixelScaleY;
            events.push_back(out);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            out.type = PlatformEventType::PointerMove;
            out.x = static_cast<float>(e.motion.x) * pixelScaleX;
            out.y = static_cast<float>(e.motion.y) * pixelScaleY;
            events.push_back(out);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The second argument is true only for a finger going down. A negative slot means the
            // finger is not tracked, and its event is dropped.
            const int slot = fingers_.Find(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) {
                break;
            }
            out.type = e.type == SDL_FINGERDOWN   ? PlatformEventType::PointerDown
                       : e.type == SDL_FINGERUP ? PlatformEventType::PointerUp
                                                : PlatformEventType::PointerMove;
            // Slot 0 goes out as pointer 1, slot 1 as pointer 2; mouse events leave pointerId at
            // its default.
            out.pointerId = slot + 1;
            // SDL gives finger positions from 0 to 1, so 0.5 on a drawable 1920 wide is 960.
            out.x = e.tfinger.x * static_cast<float>(width_);
            out.y = e.tfinger.y * static_cast<float>(height_);
            events.push_back(out);
            // The slot is given back only after the PointerUp that carries its number has been
            // queued.
            if (e.type == SDL_FINGERUP) {
                fingers_.Release(slot);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Skips the repeats of a held key, so one press yields one KeyDown and one KeyUp.
            if (e.key.repeat != 0) {
                break;
            }
            out.type = e.type == SDL_KEYDOWN ? PlatformEventType::KeyDown : PlatformEventType::KeyUp;
            out.key = MapKey(e.key.keysym.sym);
            if (out.key != Key::Unknown) {
                events.push_back(out);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // One controller is used at a time; others are ignored while it is open. Here which is
            // a device index, but in the removal event below it is an instance ID.
            if (controller_ == nullptr) {
                controller_ = SDL_GameControllerOpen(e.cdevice.which);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ != nullptr &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
                // Both remembered axes go back to 0; otherwise the next controller's first move on
                // one axis would be sent with the old value of the other.
                stickX_ = 0.0f;
                stickY_ = 0.0f;
                out.type = PlatformEventType::StickMoved;
                events.push_back(out);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // SDL reports one axis per event, so the other is remembered and each StickMoved
            // carries both. Axes other than the left stick's produce no event.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                stickX_ = StickAxis(e.caxis.value);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                stickY_ = StickAxis(e.caxis.value);
            } else {
                break;
            }
            out.type = PlatformEventType::StickMoved;
            out.x = stickX_;
            out.y = stickY_;
            events.push_back(out);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: out.type = PlatformEventType::FocusLost; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = PlatformEventType::FocusGained; break;
            case SDL_WINDOWEVENT_MINIMIZED: out.type = PlatformEventType::Minimised; break;
            case SDL_WINDOWEVENT_RESTORED: out.type = PlatformEventType::Restored; break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The stored size is renewed before the event goes out, so DrawableWidth and
                // DrawableHeight already agree with it.
                SDL_GL_GetDrawableSize(window_, &width_, &height_);
                out.type = PlatformEventType::Resized;
                out.width = width_;
                out.height = height_;
                break;
            // continue moves on to the next SDL event; break would reach the push_back below and
            // queue an event without a type.
            default: continue;
            }
            events.push_back(out);
            break;
        default: break;
        }
    }
}

}  // namespace engine
