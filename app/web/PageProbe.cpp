// The page's read-only questions to the game, one line in, one line out.
#include "app/web/PageProbe.h"

#include <malloc.h>

#include <cstdio>
#include <string>

#include "app/FrameLoop.h"
#include "app/ScriptDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"
#include "engine/platform/web/BrowserStorage.h"
#include "engine/platform/web/PageQueries.h"

namespace {

// Answers one-line text queries about the running game. Attach stores the loop and window and
// installs Answer as the handler; Answer takes the query up to the first space as a verb and the
// rest as its argument. An unknown verb, or a lookup that finds nothing, gives an empty string.
// The pointers are borrowed and not cleared here, so both objects must outlive the last query.
app::FrameLoop* loop = nullptr;
engine::Window* window = nullptr;
double frameMs = 0;

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

// Null when there is no active scene as well as when the path finds nothing.
engine::SceneObject* Find(const std::string& path) {
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    return scene ? scene->Find(path, true) : nullptr;
}

std::string Answer(const std::string& query) {
    const std::size_t space = query.find(' ');
    // Without a space, `space` is npos, so the whole query becomes the verb and the argument is
    // empty.
    const std::string verb = query.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : query.substr(space + 1);
    if (verb == "scene") return engine::SceneManager::ActiveSceneName();
    if (verb == "time") return Number(engine::Time::timeAsDouble());
    if (verb == "frames") return std::to_string(engine::Time::frameCount());
    if (verb == "paused") return loop && loop->Paused() ? "1" : "0";
    if (verb == "size") return window ? std::to_string(window->DrawableWidth()) + " " + std::to_string(window->DrawableHeight()) : "";
    if (verb == "storage-failures") return std::to_string(engine::BrowserStorage::Failures());
    // With no loop attached this falls through to the empty answer, which differs from "none".
    if (verb == "ad" && loop) {
        // The full-screen house ad: "none", or its kind, the seconds left of
        // a video, and its close button's point when it has one.
        const auto& ad = loop->Ads().Showing();
        if (ad.fullScreen == engine::ads::HouseAdScreen::None) return "none";
        std::string out = ad.fullScreen == engine::ads::HouseAdScreen::RewardedVideo ? "video " : "interstitial ";
        out += Number(ad.videoRemaining);
        float x = 0, y = 0;
        // The answer has two parts or four, such as "video 12.5000" or "video 12.5000 640.0000
        // 40.0000".
        if (loop->Ads().CloseButtonCentre(x, y)) out += " " + Number(x) + " " + Number(y);
        return out;
    }
    if (verb == "frame-ms") return Number(frameMs);
    // The WebAssembly memory the page holds, and how much of its heap is in
    // use, in bytes.
    if (verb == "heap") return std::to_string(static_cast<unsigned long long>(__builtin_wasm_memory_size(0)) * 65536ull);
    if (verb == "heap-used") return std::to_string(static_cast<unsigned long long>(mallinfo().uordblks));
    if (verb == "log") return engine::Debug::Contains(rest) ? "1" : "0";
    if (verb == "point") {
        // Drawable pixels from the bottom left, as the game counts them.
        engine::SceneObject* o = Find(rest);
        float x = 0, y = 0;
        if (!o || !o->ActiveInHierarchy() || !driver::ScriptDriver::ScreenPointOf(*o, x, y) || !window) return "";
        // Flips y against the window's height: at a height of 720, a y of 100 answers 620.
        return Number(x) + " " + Number(window->DrawableHeight() - y);
    }
    if (verb == "position" || verb == "tagged") {
        engine::Scene* scene = engine::SceneManager::ActiveScene();
        // The two verbs differ only in the lookup, by path or by tag.
        engine::SceneObject* o = verb == "position" ? Find(rest) : scene ? scene->FindWithTag(rest) : nullptr;
        if (!o) return "";
        const engine::Vec3 p = o->GetTransform().Position();
        return Number(p.x) + " " + Number(p.y) + " " + Number(p.z);
    }
    if (verb == "data") {
        // A file of the data folder by its plain name (the save, the prefs).
        if (rest.empty() || rest.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.") !=
                                std::string::npos || rest.find("..") != std::string::npos) {
            return "";
        }
        // A file that can't be read answers the same as an empty one.
        return engine::FileSystem::ReadText(engine::DataFolder::Path() + "/" + rest).value_or("");
    }
    if (verb == "field") {
        // Splits at the last space, so the object's path may contain spaces but the field's name
        // may not: "Main Camera depth" asks for "depth" on "Main Camera".
        const std::size_t split = rest.rfind(' ');
        if (split == std::string::npos) return "";
        engine::SceneObject* o = Find(rest.substr(0, split));
        std::string out;
        if (!o || !driver::ScriptDriver::ReadField(*o, rest.substr(split + 1), out)) return "";
        return out;
    }
    return "";
}

}  // namespace

namespace app {

// A running average: each frame closes 2% of the gap, so at 10 ms a 20 ms frame gives 10.2. After
// a lasting change, about 64% of it shows within 50 frames. It starts from 0, so the first
// readings are low.
void PageProbe::FrameCost(double milliseconds) { frameMs += (milliseconds - frameMs) * 0.02; }

void PageProbe::Attach(FrameLoop& l, engine::Window& w) {
    loop = &l;
    window = &w;
    // Installed after both pointers are set, so the first query already sees them.
    engine::PageQueries::SetHandler(&Answer);
}

}  // namespace app
