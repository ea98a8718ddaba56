// Command-line parsing.
#include "app/Options.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/core/FieldCodec.h"

namespace app {

// Turns the command line into an Options value in one pass from left to right. The first problem
// found is written to `error` as text, and the loop condition then ends the scan, so the result
// may be only partly filled and a caller has to look at `error` before using the rest. Options
// that are not given keep the defaults of the struct.
const char* Usage() {
    return "usage: broadside [--headless] [--data-dir DIR] [--scene NAME] [--script FILE]\n"
           "                 [--autopilot [--idle]] [--ship N] [--seed N] [--seconds S]\n"
           "                 [--screenshot FILE.png --after SECONDS] [--shots DIR] [--offscreen]\n"
           "                 [--size WxH] [--safe-area L,T,R,B] [--gizmos]\n";
}

namespace {

// A number of seconds from 0 to kLongestRunSeconds; otherwise `error` says why.
void ReadSeconds(const char* text, const char* option, float& out, std::string& error) {
    float seconds = 0;
    // Both ends of the range are allowed: 0 and 10000000 pass. The limit is spelled out again in
    // the message below, so the two have to change together.
    if (!engine::codec::ParseFloat(text, seconds) || seconds < 0 || seconds > kLongestRunSeconds) {
        error = std::string("bad ") + option + " '" + text + "' (seconds from 0 to 10000000)";
        return;
    }
    // Reached only by an accepted number, so a refused one leaves the default in `out`.
    out = seconds;
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
    Options o;
    // Takes the word after option `i` as its value. `i` is a reference, so the loop's own ++i then
    // moves on to the next option and does not read the value as one.
    auto value = [&](int& i) -> const char* {
        if (i + 1 >= argc) {
            o.error = std::string(argv[i]) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc && o.error.empty(); ++i) {
        std::string a = argv[i];
        const char* v = nullptr;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--idle") {
            o.idle = true;
        } else if (a == "--ship") {
            if ((v = value(i))) {
                auto [p, ec] = std::from_chars(v, v + std::strlen(v), o.ship);
                // from_chars stops at the first character that is no digit, so `*p` catches
                // leftovers: "12x" reads 12 and stops at the x. Negative numbers are refused
                // because -1 means that no ship was given.
                if (ec != std::errc() || *p || o.ship < 0) o.error = "bad --ship (a catalogue ship number from 0)";
            }
        } else if (a == "--data-dir") {
            if ((v = value(i))) o.dataDir = v;
        } else if (a == "--scene") {
            if ((v = value(i))) o.scene = v;
        } else if (a == "--script") {
            if ((v = value(i))) o.script = v;
        } else if (a == "--shots") {
            if ((v = value(i))) o.shotsDir = v;
        } else if (a == "--offscreen") {
            o.offscreen = true;
        } else if (a == "--gizmos") {
            o.gizmos = true;
        } else if (a == "--screenshot") {
            if ((v = value(i))) o.screenshot = v;
        } else if (a == "--after") {
            if ((v = value(i))) ReadSeconds(v, "--after", o.after, o.error);
        } else if (a == "--seconds") {
            if ((v = value(i))) ReadSeconds(v, "--seconds", o.seconds, o.error);
        } else if (a == "--seed") {
            if ((v = value(i))) {
                auto [p, ec] = std::from_chars(v, v + std::strlen(v), o.seed);
                // The seed is unsigned, so from_chars takes no minus sign and "-1" is an error,
                // not a huge number.
                if (ec != std::errc() || *p) o.error = "bad --seed";
            }
        } else if (a == "--size") {
            if ((v = value(i))) {
                int w = 0, h = 0;
                if (std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 64 || h < 64) {
                    o.error = "bad --size";
                } else {
                    o.width = w;
                    o.height = h;
                }
            }
        } else if (a == "--safe-area") {
            if ((v = value(i))) {
                engine::ScreenInsets in;
                char end = 0;
                // `end` catches text after the fourth number: "0,44,0,34" converts 4 items,
                // "0,44,0,34px" converts 5 and is refused. The comparisons are written as
                // negations so that a NaN, which fails every comparison, is refused too, and the
                // limit on the sum keeps out infinity.
                if (std::sscanf(v, "%f,%f,%f,%f%c", &in.left, &in.top, &in.right, &in.bottom, &end) != 4 ||
                    !(in.left >= 0 && in.top >= 0 && in.right >= 0 && in.bottom >= 0) ||
                    !(in.left + in.top + in.right + in.bottom < 1e6f)) {
                    o.error = "bad --safe-area (four pixel counts from 0: left,top,right,bottom)";
                } else {
                    o.safeArea = in;
                }
            }
        } else {
            o.error = "unknown option " + a;
        }
    }
    return o;
}

}  // namespace app
