// The harbour menu's component types by name.
#include "game/screens/MenuComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/screens/AboutPanel.h"
#include "game/screens/VersionLabel.h"
#include "game/screens/BestRunsPanel.h"
#include "game/screens/DailyRewardUI.h"
#include "game/screens/StartGameUI.h"

// Enters the menu's behaviours in the shared registry under their text names. It must run before a
// scene that uses these names is loaded, and the strings must match that scene's spelling.
void RegisterMenuComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<StartGameUI>("StartGameUI");
    r.Register<DailyRewardUI>("DailyRewardUI");
    r.Register<BestRunsPanel>("BestRunsPanel");
    r.Register<AboutPanel>("AboutPanel");
    r.Register<VersionLabel>("VersionLabel");
}
