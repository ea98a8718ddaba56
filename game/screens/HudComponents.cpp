// The battle HUD's component types by name.
#include "game/screens/HudComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/screens/BattleHudLink.h"
#include "game/screens/EnemyHpBarUI.h"
#include "game/screens/FirstRunHint.h"
#include "game/screens/GamePauseUI.h"
#include "game/screens/GameUIManger.h"
#include "game/screens/HudFeedbackUI.h"
#include "game/screens/ResultShipStage.h"
#include "game/screens/WaveTallyUI.h"
#include "game/screens/TimedNote.h"
#include "game/screens/TipsNotSaved.h"

// Ties each battle HUD behaviour to the text name that scene and template files use for it. The
// names go into the one shared registry, so this must run before a file that uses them is read,
// and each string must match the spelling in those files.
void RegisterHudComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<GameUIManger>("GameUIManger");
    r.Register<GamePauseUI>("GamePauseUI");
    r.Register<FirstRunHint>("FirstRunHint");
    r.Register<EnemyHpBarUI>("EnemyHpBarUI");
    r.Register<WaveTallyUI>("WaveTallyUI");
    r.Register<ResultShipStage>("ResultShipStage");
    r.Register<TipsNotSaved>("TipsNotSaved");
    r.Register<TimedNote>("TimedNote");
    r.Register<HudFeedbackUI>("HudFeedbackUI");
    r.Register<BattleHudLink>("BattleHudLink");
}
