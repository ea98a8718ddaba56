// Command-line options of the broadside program.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ScreenInsets.h"

namespace app {

struct Options {
    bool headless = false;
    bool autopilot = false;
    bool idle = false;     // --idle: with --autopilot, the pilot only keeps the tally
    int ship = -1;         // --ship N: the battle sails catalogue ship N (-1: the chosen one)
    std::string dataDir;
    std::string scene;  // empty: the boot scene
    std::string script;
    std::string screenshot;
    std::string shotsDir;  // --shots DIR: offscreen, a few pictures over --seconds
    bool offscreen = false;
    bool gizmos = false;   // --gizmos: draw behaviours' debug shapes
    float after = 3;       // seconds before --screenshot is taken
    float seconds = -1;    // headless run length without a script (-1: not given)
    std::uint64_t seed = 1;
    int width = 1280;
    int height = 720;
    // --safe-area L,T,R,B: pixels a notch or a gesture bar takes from each
    // edge, as a phone would report them, so pictures show its layout.
    engine::ScreenInsets safeArea;
    std::string error;     // set when the command line is wrong
};

// The longest --seconds or --after, 115 days of game time: its frame count
// stays well inside an int.
inline constexpr float kLongestRunSeconds = 1e7f;

Options ParseOptions(int argc, char** argv);
const char* Usage();

}  // namespace app
