// IDBFS under the data folder, synchronised after each change.
#include "engine/platform/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"
#include "engine/platform/web/BrowserPage.h"
#include "engine/storage/FileSystem.h"

namespace {

// Keeps a folder in IndexedDB through IDBFS: it is loaded once at Mount, then written back when
// something changed. A file change reaches Changed, which sets dirty; Flush starts a copy if one
// is due and reports any stored error. The state lives in window.broadsideStorage, so before Mount
// the other calls do nothing or return 0. Copies finish asynchronously, so an error usually shows
// up in a later Flush.
EM_JS(void, storage_mount, (const char* folder), {
    var path = UTF8ToString(folder);
    var s = window.broadsideStorage = {loaded : false, dirty : false, busy : false, error : "", failures : 0, retryAt : 0};
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        // A failed mount still counts as loaded, so waiting for it ends. s.sync is not defined
        // yet, which turns later syncs into no-ops.
        s.error = "cannot mount " + path + ": " + e;
        s.loaded = true;
        return;
    }
    s.sync = function() {
        // unavailable is set when the load failed: writing then could replace the stored files
        // with a folder that lacks them.
        if (s.busy || !s.dirty || s.unavailable) return;
        if (s.retryAt && performance.now() < s.retryAt) return;
        s.busy = true;
        // Cleared before the copy starts, so a change made while it runs sets it again and the
        // callback starts another copy.
        s.dirty = false;
        FS.syncfs(false, function(err) {
            s.busy = false;
            if (err) {
                s.failures++;
                s.error = "writing to the browser storage failed: " + (err.message || err);
                s.dirty = true;
                // Waits 3 seconds before the next try, or each Flush would repeat the failing
                // copy.
                s.retryAt = performance.now() + 3000;
            } else {
                s.retryAt = 0;
                s.synced = (s.synced || 0) + 1;
                if (s.dirty) s.sync();
            }
        });
    };
    var leave = function() {
        // The page may not come back, so a pending retry wait is dropped.
        s.retryAt = 0;
        s.sync();
    };
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState == "hidden") leave();
    });
    window.addEventListener("pagehide", leave);
    FS.syncfs(true, function(err) {
        if (err) {
            s.error = "the browser storage could not be read: " + (err.message || err);
            s.unavailable = true;
        }
        s.loaded = true;
    });
});

EM_JS(int, storage_loaded, (), { return window.broadsideStorage && window.broadsideStorage.loaded ? 1 : 0; });

EM_JS(void, storage_mark, (), {
    if (window.broadsideStorage) window.broadsideStorage.dirty = true;
});

EM_JS(void, storage_sync, (), {
    if (window.broadsideStorage && window.broadsideStorage.sync) window.broadsideStorage.sync();
});

// Hands each error over once, cut to fit size with its terminating zero.
EM_JS(int, storage_take_error, (char* buffer, int size), {
    var s = window.broadsideStorage;
    if (!s || !s.error) return 0;
    stringToUTF8(s.error, buffer, size);
    s.error = "";
    return 1;
});

EM_JS(int, storage_failures, (), { return window.broadsideStorage ? window.broadsideStorage.failures : 0; });

void Changed() { storage_mark(); }

}  // namespace

namespace engine {

void BrowserStorage::Mount(const std::string& folder) {
    storage_mount(folder.c_str());
    FileSystem::SetChangeListener(&Changed);
}

bool BrowserStorage::Loaded() { return storage_loaded() != 0; }

void BrowserStorage::MarkChanged() { storage_mark(); }

int BrowserStorage::Failures() { return storage_failures(); }

void BrowserStorage::Flush() {
    storage_sync();
    char error[256];
    if (storage_take_error(error, sizeof error) != 0) {
        Debug::Log(std::string("BrowserStorage: ") + error);
        BrowserPage::ShowNote("Your progress could not be saved in this browser");
    }
}

}  // namespace engine
