// The page's services, written in the page's own language.
#include "engine/platform/web/BrowserPage.h"

#include <emscripten/emscripten.h>

namespace {

// Implements the page's services as JavaScript functions that the BrowserPage methods forward to.
// They share window.broadsidePage, which holds the count of back presses and the flags for what
// has been done once. The guard keeps an extra history entry on top: pressing back removes it,
// which is counted, and the entry is pushed again. Hooks such as broadsideShowNote are called only
// where the page defines them.
EM_JS(void, page_guard_back, (), {
    var page = window.broadsidePage = window.broadsidePage || {back : 0, unlocked : false};
    if (page.guarded) return;
    page.guarded = true;
    history.pushState({broadside : 1}, "");
    window.addEventListener("popstate", function() {
        // During page_leave the navigation must go through; a new entry pushed here would hold the
        // player on the page.
        if (page.leaving) return;
        page.back++;
        history.pushState({broadside : 1}, "");
    });
});

// Reads and clears the count: after three presses it returns 3, then 0. Before the guard is set up
// it returns 0.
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
        // Done at each gesture, not just the first, because a context may be made or suspended
        // later. The full-screen request below is made once.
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
        // The landscape lock waits for full screen, as browsers commonly allow it only there. A
        // refusal of either is ignored.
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

// Returns 1 once the share sheet is asked for, without waiting for the player's choice, and 0 for
// a download. The slice copies the bytes out of the program's memory, so the caller may free them
// on return.
EM_JS(int, page_share_picture, (const unsigned char* data, int size, const char* name), {
    var fileName = UTF8ToString(name);
    var blob = new Blob([HEAPU8.slice(data, data + size)], {type : "image/png"});
    var download = function() {
        var link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = fileName;
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The download still needs the URL after the click, so it is released 30 seconds later.
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 30000);
    };
    var file = typeof File == "function" ? new File([blob], fileName, {type : "image/png"}) : null;
    if (file && navigator.canShare && navigator.share && navigator.canShare({files : [file]})) {
        navigator.share({files : [file], title : "Broadside"}).catch(function(e) {
            // AbortError means the player closed the sheet, so nothing is downloaded. Other
            // failures fall back to a download, although 1 was already returned.
            if (!e || e.name != "AbortError") download();
        });
        return 1;
    }
    download();
    return 0;
});

EM_JS(void, page_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});

// Goes back two entries, the guard's extra one and the page's own. leaving is set first because
// the popstate handler checks it.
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
bool BrowserPage::SharePicture(const std::vector<std::uint8_t>& png, const std::string& fileName) {
    return page_share_picture(png.data(), static_cast<int>(png.size()), fileName.c_str()) != 0;
}
void BrowserPage::Leave() { page_leave(); }
void BrowserPage::GameStarted() { page_started(); }

}  // namespace engine
