// WebGL2 on the page's canvas, with html5.h's events mapped onto
// PlatformEvents.
#include "engine/platform/web/WebWindow.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/web/BrowserPage.h"

namespace engine {
namespace {

// Draws with WebGL2 on the page's canvas and collects browser events until the game polls for
// them. Open registers the callbacks with the window as their data pointer, and the small
// functions below pass each event to that object. The touch, mouse and key handlers queue in
// pending_, which PollEvents empties after refitting the canvas and adding back presses. FitCanvas
// sets the drawable size and cssToPixels_, the factor that turns the handlers' CSS positions into
// pixels.
constexpr const char* kCanvas = "#canvas";

// Compares the key's physical position, not its letter, so the W, A, S, D block stays in place on
// other keyboard layouts. A code outside the table gives Key::Unknown.
Key MapKey(const char* code) {
    struct Entry {
        const char* code;
        Key key;
    };
    static const Entry kKeys[] = {
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down},
        {"KeyW", Key::W},         {"KeyA", Key::A},           {"KeyS", Key::S},   {"KeyD", Key::D},
        {"Space", Key::Space},    {"Enter", Key::Enter},      {"Escape", Key::Escape},
    };
    for (const Entry& e : kKeys) {
        if (std::strcmp(code, e.code) == 0) return e.key;
    }
    return Key::Unknown;
}

// data is the raw pointer Open registered; the destructor removes the listeners before it goes
// stale.
WebWindow* Self(void* data) { return static_cast<WebWindow*>(data); }

EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void* data) { return Self(data)->OnTouch(type, *e); }
EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* data) { return Self(data)->OnMouse(type, *e); }
EM_BOOL KeyEvent(int type, const EmscriptenKeyboardEvent* e, void* data) { return Self(data)->OnKey(type, *e); }

// Returns false because the page may handle the focus change as well.
EM_BOOL Focus(int type, const EmscriptenFocusEvent*, void* data) {
    PlatformEvent out;
    out.type = type == EMSCRIPTEN_EVENT_BLUR ? PlatformEventType::FocusLost : PlatformEventType::FocusGained;
    Self(data)->Push(out);
    return EM_FALSE;
}

// A hidden tab is reported as Minimised and a visible one as Restored, the events a desktop window
// sends.
EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    PlatformEvent out;
    out.type = e->hidden ? PlatformEventType::Minimised : PlatformEventType::Restored;
    Self(data)->Push(out);
    return EM_FALSE;
}

EM_BOOL Resize(int, const EmscriptenUiEvent*, void* data) {
    Self(data)->FitCanvas();
    return EM_FALSE;
}

EM_BOOL ContextLost(int, const void*, void* data) {
    PlatformEvent out;
    out.type = PlatformEventType::ContextLost;
    Self(data)->Push(out);
    // Handled, so the browser may give the context back.
    return EM_TRUE;
}

EM_BOOL ContextRestored(int, const void*, void* data) {
    PlatformEvent out;
    out.type = PlatformEventType::ContextRestored;
    Self(data)->Push(out);
    return EM_TRUE;
}

}  // namespace

// Returns null when the browser gives no context. The callbacks keep a raw pointer, which stays
// valid when the unique_ptr is moved because the object itself does not move.
std::unique_ptr<WebWindow> WebWindow::Open() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // Without alpha the canvas is opaque, so alpha values the game writes do not let the page show
    // through.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_FALSE;
    // The browser may discard the picture once it has been shown, so ReadPixels has to run in the
    // same frame callback as the drawing.
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    // emscripten reports failure as zero or a negative code, which goes into the log.
    if (context <= 0) {
        Debug::Log("WebWindow: this browser gives no WebGL2 context (" + std::to_string(context) + ")");
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebWindow> window(new WebWindow());
    window->context_ = context;
    WebWindow* self = window.get();
    // Runs before the callbacks are set, so size and scale are ready for the first event. The
    // Resized it queues reaches the game at the first PollEvents.
    window->FitCanvas();

    emscripten_set_touchstart_callback(kCanvas, self, EM_TRUE, Touch);
    emscripten_set_touchmove_callback(kCanvas, self, EM_TRUE, Touch);
    emscripten_set_touchend_callback(kCanvas, self, EM_TRUE, Touch);
    emscripten_set_touchcancel_callback(kCanvas, self, EM_TRUE, Touch);
    emscripten_set_mousedown_callback(kCanvas, self, EM_TRUE, Mouse);
    // Moves and releases are heard on the whole window, so a drag that leaves the canvas still
    // gets its end.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, Mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, Mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, KeyEvent);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, KeyEvent);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, Focus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, Focus);
    emscripten_set_visibilitychange_callback(self, EM_TRUE, Visibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, Resize);
    emscripten_set_webglcontextlost_callback(kCanvas, self, EM_TRUE, ContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, self, EM_TRUE, ContextRestored);
    BrowserPage::GuardBackButton();

    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Debug::Log(std::string("WebWindow: WebGL2 on ") + (renderer ? renderer : "an unnamed GPU") + ", " +
               std::to_string(window->width_) + "x" + std::to_string(window->height_) + " pixels");
    return window;
}

WebWindow::~WebWindow() {
    emscripten_html5_remove_all_event_listeners();
    if (context_ > 0) emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

// Matches the canvas's pixel size to its size on the page and queues events only for real changes,
// so it can be called at each poll.
void WebWindow::FitCanvas() {
    double cssWidth = 0;
    double cssHeight = 0;
    // A canvas that is hidden or not laid out keeps its last size instead of shrinking to nothing.
    if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS || cssWidth < 1 ||
        cssHeight < 1) {
        return;
    }
    double ratio = emscripten_get_device_pixel_ratio();
    // Written as a negation so that NaN is replaced as well as zero and negative ratios.
    if (!(ratio > 0)) ratio = 1.0;
    // The cap limits how many pixels are drawn on dense screens. Pointer positions use this capped
    // factor too, so they stay in line with the picture.
    cssToPixels_ = ratio < kMaxPixelRatio ? ratio : kMaxPixelRatio;
    // Adding 0.5 rounds to the nearest pixel: 411 CSS pixels at 1.5 make 616.5, which becomes 617.
    const int width = static_cast<int>(cssWidth * cssToPixels_ + 0.5);
    const int height = static_cast<int>(cssHeight * cssToPixels_ + 0.5);
    // Setting a canvas's size clears it, so this is done only when the size differs.
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        emscripten_set_canvas_element_size(kCanvas, width_, height_);
        PlatformEvent out;
        out.type = PlatformEventType::Resized;
        out.width = width_;
        out.height = height_;
        pending_.push_back(out);
    }
    // A square canvas counts as landscape. The event goes out only when the orientation flips.
    const bool portrait = cssHeight > cssWidth;
    if (portrait != portrait_) {
        portrait_ = portrait;
        PlatformEvent out;
        out.type = portrait ? PlatformEventType::Portrait : PlatformEventType::Landscape;
        pending_.push_back(out);
    }
}

void WebWindow::PollEvents(std::vector<PlatformEvent>& events) {
    // Some browsers turn the screen without a resize event.
    FitCanvas();
    // The page counts presses without releases, so each one becomes a KeyDown and KeyUp pair in
    // the same batch. out keeps Key::Back for both.
    for (int i = BrowserPage::TakeBackPresses(); i > 0; --i) {
        PlatformEvent out;
        out.type = PlatformEventType::KeyDown;
        out.key = Key::Back;
        pending_.push_back(out);
        out.type = PlatformEventType::KeyUp;
        pending_.push_back(out);
    }
    // Appends after what the caller already has, in the order queued, then empties the queue so
    // nothing is delivered twice.
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

bool WebWindow::OnTouch(int type, const EmscriptenTouchEvent& e) {
    const bool down = type == EMSCRIPTEN_EVENT_TOUCHSTART;
    // A cancelled touch also ends as PointerUp; otherwise the game would see that finger held down
    // and its slot would stay taken.
    const bool up = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
    for (int t = 0; t < e.numTouches; ++t) {
        const EmscriptenTouchPoint& touch = e.touches[t];
        // The list also holds fingers that did not change in this event; sending them would repeat
        // old positions.
        if (!touch.isChanged) continue;
        // Only a touchstart passes true here. A touch with no slot is skipped.
        const int slot = fingers_.Find(touch.identifier, down);
        if (slot < 0) continue;
        PlatformEvent out;
        out.type = down ? PlatformEventType::PointerDown : up ? PlatformEventType::PointerUp : PlatformEventType::PointerMove;
        out.pointerId = slot + 1;
        out.x = static_cast<float>(static_cast<double>(touch.targetX) * cssToPixels_);
        out.y = static_cast<float>(static_cast<double>(touch.targetY) * cssToPixels_);
        pending_.push_back(out);
        // Released after the event is queued, since pointerId comes from the slot.
        if (up) fingers_.Release(slot);
    }
    // The end of a touch counts as the player's gesture the browser asks
    // for before it lets sound play or the page fill the screen.
    if (up) BrowserPage::OnPlayerGesture();
    // Handled: no scrolling, no zooming, no copies as mouse events.
    return EM_TRUE;
}

bool WebWindow::OnMouse(int type, const EmscriptenMouseEvent& e) {
    // Only the left button counts. Moves pass whatever button says, as no button changes in a
    // move.
    if (e.button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    PlatformEvent out;
    out.x = static_cast<float>(static_cast<double>(e.targetX) * cssToPixels_);
    out.y = static_cast<float>(static_cast<double>(e.targetY) * cssToPixels_);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            mouseDown_ = true;
            out.type = PlatformEventType::PointerDown;
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // Releases come from the whole window, so one without a press on the canvas is
            // dropped.
            if (!mouseDown_) return EM_FALSE;
            mouseDown_ = false;
            out.type = PlatformEventType::PointerUp;
            BrowserPage::OnPlayerGesture();
            break;
        default:
            out.type = PlatformEventType::PointerMove;
            break;
    }
    pending_.push_back(out);
    // Only the press is consumed, which keeps the browser from starting a selection or drag; moves
    // and releases stay available to the page.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

bool WebWindow::OnKey(int type, const EmscriptenKeyboardEvent& e) {
    const Key key = MapKey(e.code);
    // Comes before the check for unknown keys, so a key the game does not use can unlock sound
    // too.
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) BrowserPage::OnPlayerGesture();
    if (key == Key::Unknown) return EM_FALSE;
    // A repeat queues nothing but still returns true below, so holding an arrow key does not
    // scroll the page.
    if (!e.repeat) {
        PlatformEvent out;
        out.type = type == EMSCRIPTEN_EVENT_KEYDOWN ? PlatformEventType::KeyDown : PlatformEventType::KeyUp;
        out.key = key;
        pending_.push_back(out);
    }
    // The game's keys do not scroll the page.
    return EM_TRUE;
}

// Reads into a bottom-up buffer, then copies the rows in reverse so that image starts at the top.
// At height 3, row 0 comes from row 2. On failure image is emptied and the result is false.
bool WebWindow::ReadPixels(ImageRgba& image) const {
    image.width = width_;
    image.height = height_;
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
    // Rows must be unpadded, because the copy below steps by exactly width times 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) {
        Debug::Log("WebWindow: the frame could not be read back");
        image = {};
        return false;
    }
    image.pixels.resize(bottomUp.size());
    for (int y = 0; y < height_; ++y) {
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height_ - 1 - y) * row], row);
    }
    return true;
}

}  // namespace engine
