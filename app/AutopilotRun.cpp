// Attaching the autopilot to battles.
#include "app/AutopilotRun.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/screens/GameUIManger.h"

namespace app {

namespace {
// Long enough to see the sinking and the result screen.
constexpr double kRestartDelay = 4.0;
}  // namespace

// Keeps battles going one after another and records how each ended. Called once a frame, it either
// follows the present pilot's tally until the ship sinks and the restart falls due, or, with no
// pilot about, attaches one to the battle scene and resets the per-battle state. The reports are
// put together from the finished tallies, the last one seen and the battle count.
void AutopilotRun::Tick() {
    if (Autopilot* pilot = Autopilot::Instance.Get()) {
        last_ = pilot->RunTally();
        if (!pilot->RunTally().sunk) return;
        // The sunk ship is seen on many frames before the restart; counted_ lets only the first
        // add its tally.
        if (!counted_) {
            finished_.push_back(pilot->RunTally());
            counted_ = true;
        }
        double now = engine::Time::timeAsDouble();
        // -1 means no sinking timed yet. Sunk at 12.0, the button is pressed on the first frame at
        // or after 16.0.
        if (sunkAt_ < 0) sunkAt_ = now;
        if (now - sunkAt_ >= kRestartDelay) {
            if (GameUIManger* hud = GameUIManger::Instance.Get()) hud->RestarButton();
            sunkAt_ = -1;
        }
        return;
    }
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    if (scene && scene->Name() == "GameLevel_00") {
        Autopilot::AttachTo(*scene, seed_)->steer = steer_;
        ++battles_;
        sunkAt_ = -1;
        counted_ = false;
    }
}

// last_ answers once the pilot has gone with its scene; empty means no tally was ever seen.
std::optional<Autopilot::Tally> AutopilotRun::Current() const {
    if (Autopilot* pilot = Autopilot::Instance.Get()) return pilot->RunTally();
    return last_;
}

std::string AutopilotRun::BattleLines() const {
    std::string lines;
    auto add = [&lines](int number, const Autopilot::Tally& tally) {
        // "autopilot seed=..." becomes "autopilot battle=N seed=...".
        std::string line = Autopilot::SummaryLine(tally);
        line.insert(std::string("autopilot ").size(), "battle=" + std::to_string(number) + " ");
        lines += line + "\n";
    };
    int number = 0;
    for (const Autopilot::Tally& tally : finished_) add(++number, tally);
    const std::optional<Autopilot::Tally> current = Current();
    // With two battles finished and a third going, number is 2 and battles_ 3, so the third is
    // added. A sunk battle is already among the finished ones, and counted_ keeps it from
    // appearing twice.
    if (current && !counted_ && battles_ > number) add(++number, *current);
    return lines;
}

std::string AutopilotRun::Summary() const {
    const std::optional<Autopilot::Tally> tally = Current();
    if (!tally) return "autopilot seed=" + std::to_string(seed_) + " fought no battle";
    return Autopilot::SummaryLine(*tally) + " battles=" + std::to_string(battles_);
}

}  // namespace app
