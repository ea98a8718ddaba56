// The --autopilot option: puts the autopilot on every battle the run enters
// and, a few seconds after its ship sinks, presses restart on the result
// screen, so a long run plays battle after battle (demos, soak runs,
// balancing). It reports every battle of the run and a last line with the
// last battle and how many were fought.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/Autopilot.h"

namespace app {

class AutopilotRun {
public:
    // `steer` false leaves the stick alone: the battle of a player who does
    // nothing, still tallied and restarted.
    explicit AutopilotRun(std::uint64_t seed, bool steer = true) : seed_(seed), steer_(steer) {
        finished_.reserve(64);
    }
    // Once a frame: a battle without a pilot gets one. It keeps only the
    // battle's tally, so a frame allocates nothing here.
    void Tick();
    // The battles fought to their end (the ship sank), in order.
    const std::vector<Autopilot::Tally>& Finished() const { return finished_; }
    // One line per battle of the run, the one still going included:
    // "autopilot battle=2 seed=7 survived=..." (the last battle's line as
    // Summary() prints it, after "battle=N").
    std::string BattleLines() const;
    // The last battle's one-line summary, or a line saying none was fought;
    // made only when asked for.
    std::string Summary() const;

private:
    std::optional<Autopilot::Tally> Current() const;

    std::uint64_t seed_;
    bool steer_;
    std::optional<Autopilot::Tally> last_;
    std::vector<Autopilot::Tally> finished_;
    int battles_ = 0;
    double sunkAt_ = -1;
    bool counted_ = false;  // the current battle's sinking is in finished_
};

}  // namespace app
