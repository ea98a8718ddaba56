// The --autopilot option: puts the autopilot on every battle the run enters
// (a restart loads a fresh battle scene) and reports its last run.
#pragma once

#include <cstdint>
#include <string>

namespace app {

class AutopilotRun {
public:
    explicit AutopilotRun(std::uint64_t seed) : seed_(seed) {}
    // Once a frame: a battle without a pilot gets one.
    void Tick();
    // The last battle's one-line summary, or a line saying none was fought.
    std::string Summary() const;

private:
    std::uint64_t seed_;
    std::string last_;
};

}  // namespace app
