// Attaching the autopilot to battles.
#include "app/AutopilotRun.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/battle/Autopilot.h"

namespace app {

void AutopilotRun::Tick() {
    if (Autopilot* pilot = Autopilot::Instance.Get()) {
        last_ = pilot->SummaryLine();
        return;
    }
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    if (scene && scene->Name() == "GameLevel_00") Autopilot::AttachTo(*scene, seed_);
}

std::string AutopilotRun::Summary() const {
    if (Autopilot* pilot = Autopilot::Instance.Get()) return pilot->SummaryLine();
    return last_.empty() ? "autopilot seed=" + std::to_string(seed_) + " fought no battle" : last_;
}

}  // namespace app
