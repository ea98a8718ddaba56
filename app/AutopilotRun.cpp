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

void AutopilotRun::Tick() {
    if (Autopilot* pilot = Autopilot::Instance.Get()) {
        last_ = pilot->RunTally();
        if (!pilot->RunTally().sunk) return;
        double now = engine::Time::timeAsDouble();
        if (sunkAt_ < 0) sunkAt_ = now;
        if (now - sunkAt_ >= kRestartDelay) {
            if (GameUIManger* hud = GameUIManger::Instance.Get()) hud->RestarButton();
            sunkAt_ = -1;
        }
        return;
    }
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    if (scene && scene->Name() == "GameLevel_00") {
        Autopilot::AttachTo(*scene, seed_);
        ++battles_;
        sunkAt_ = -1;
    }
}

std::string AutopilotRun::Summary() const {
    std::optional<Autopilot::Tally> tally = last_;
    if (Autopilot* pilot = Autopilot::Instance.Get()) tally = pilot->RunTally();
    if (!tally) return "autopilot seed=" + std::to_string(seed_) + " fought no battle";
    return Autopilot::SummaryLine(*tally) + " battles=" + std::to_string(battles_);
}

}  // namespace app
