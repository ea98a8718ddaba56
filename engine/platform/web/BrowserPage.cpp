// The page's services, written in the page's own language.
#include "engine/platform/web/BrowserPage.h"

#include <emscripten/emscripten.h>

namespace {

EM_JS(void, page_guard_back, (), {
    var page = window.broadsidePage = window.broadsidePage || {back : 0, unlocked : false};
    if (page.guarded) return;
    page.guarded = true;
    history.pushState({broadside : 1}, "");
    window.addEventListener("popstate", function() {
        if (page.leaving) return;
        page.back++;
        history.pushState({broadside : 1}, "");
    });
});

EM_JS(int, page_take_back, (), {
    var page = window.broadsidePage;
    if (!page) return 0;
    var n = page.back;
    page.back = 0;
    return n;
});

EM_JS(void, page_gesture, (), {
    var page = window.broadsidePage = window.broadsidePage || {back : 0, unlocked : false};
    // Every sound context the game made, resumed inside the gesture.
    if (typeof AL != "undefined" && AL.contexts) {
        for (var id in AL.contexts) {
            var c = AL.contexts[id];
            if (c && c.audioCtx && c.audioCtx.state != "running") c.audioCtx.resume();
        }
    }
    if (page.unlocked) return;
    page.unlocked = true;
    var phone = navigator.maxTouchPoints > 0 && matchMedia("(pointer: coarse)").matches;
    var root = document.documentElement;
    if (phone && !document.fullscreenElement && root.requestFullscreen) {
        root.requestFullscreen({navigationUI : "hide"})
            .then(function() {
                if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
            })
            .catch(function() {});
    }
});

EM_JS(void, page_note, (const char* text), {
    if (window.broadsideShowNote) window.broadsideShowNote(UTF8ToString(text));
});

EM_JS(void, page_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});

EM_JS(void, page_leave, (), {
    var page = window.broadsidePage || {};
    page.leaving = true;
    history.go(-2);
});

EM_JS(void, page_started, (), {
    if (window.broadsideStarted) window.broadsideStarted();
});

}  // namespace

namespace engine {

void BrowserPage::GuardBackButton() { page_guard_back(); }
int BrowserPage::TakeBackPresses() { return page_take_back(); }
void BrowserPage::OnPlayerGesture() { page_gesture(); }
void BrowserPage::ShowNote(const std::string& text) { page_note(text.c_str()); }
void BrowserPage::Vibrate(int milliseconds) { page_vibrate(milliseconds); }
void BrowserPage::Leave() { page_leave(); }
void BrowserPage::GameStarted() { page_started(); }

}  // namespace engine
