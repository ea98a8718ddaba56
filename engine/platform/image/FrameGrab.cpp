// The frames asked for, read back once drawn.
#include "engine/platform/image/FrameGrab.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Holds the callbacks waiting for a picture in one list shared by the whole program. Request adds
// to it, and FrameDrawn empties it and gives every waiting callback the same picture from a single
// read. Nothing locks the list, so all calls have to come from one thread.
std::vector<FrameGrab::Deliver>& Asked() {
    static std::vector<FrameGrab::Deliver> asked;
    return asked;
}

}  // namespace

void FrameGrab::Request(Deliver deliver) {
    if (deliver) Asked().push_back(std::move(deliver));
}

bool FrameGrab::Pending() { return !Asked().empty(); }

void FrameGrab::FrameDrawn(const Window& window) {
    if (Asked().empty()) return;
    // Taken out first: a delivery may ask for the next frame.
    std::vector<Deliver> now = std::move(Asked());
    // A moved-from vector is not guaranteed to be empty, and a leftover entry would be delivered
    // again next frame.
    Asked().clear();
    ImageRgba picture;
    if (!window.ReadPixels(picture)) Debug::Log("share: the frame could not be read back; no picture is taken");
    for (Deliver& deliver : now) deliver(picture);
}

void FrameGrab::Clear() { Asked().clear(); }

std::string FrameGrab::FileName(const std::string& name) {
    std::string safe;
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        // Other characters are dropped, not replaced: "My ship_2" becomes "Myship2".
        if (letter && safe.size() < 40) safe += c;
    }
    if (safe.empty()) safe = "picture";
    const LocalDateTime now = DeviceClock::Now();
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d.png", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    // DesktopDeviceServices cuts the last four characters to put a number before ".png", so the
    // ending has to stay that long.
    return safe + stamp;
}

}  // namespace engine
