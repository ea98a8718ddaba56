// The --autopilot option: puts the autopilot on every battle the run enters
// and, a few seconds after its ship sinks, presses restart on the result
// screen, so a long run plays battle after battle (demos, soak runs). It
// reports the last battle and how many were fought.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/battle/Autopilot.h"

namespace app {

class AutopilotRun {
public:
    explicit AutopilotRun(std::uint64_t seed) : seed_(seed) {}
    // Once a frame: a battle without a pilot gets one. It keeps only the
    // battle's tally, so a frame allocates nothing here.
    void Tick();
    // The last battle's one-line summary, or a line saying none was fought;
    // made only when asked for.
    std::string Summary() const;

private:
    std::uint64_t seed_;
    std::optional<Autopilot::Tally> last_;
    int battles_ = 0;
    double sunkAt_ = -1;
};

}  // namespace app
