// Component types of the shells, pick-ups, sea, and camera by name.
#include "game/battle/BattleEffectsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/battle/CameraFollow.h"
#include "game/battle/CollderTop.h"
#include "game/battle/LoopFloor.h"
#include "game/battle/RewardClass.h"
#include "game/battle/RewardGold.h"
#include "game/battle/RewardLife.h"
#include "game/battle/Shell.h"
#include "game/battle/ShellEnemy.h"
#include "game/battle/ShellPlayer.h"
#include "game/battle/ShipHPRotaLookAt.h"

// Ties ten component classes to the names that files use for them. The strings are separate from
// the class names, so renaming a class must leave its string alone or existing files will no
// longer match.
void RegisterBattleEffectsComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<Shell>("Shell");
    // Shell and RewardClass are registered ahead of the types that give them as second argument;
    // keep that order.
    r.Register<ShellPlayer, Shell>("ShellPlayer");
    r.Register<ShellEnemy, Shell>("ShellEnemy");
    r.Register<RewardClass>("RewardClass");
    r.Register<RewardGold, RewardClass>("RewardGold");
    r.Register<RewardLife, RewardClass>("RewardLife");
    r.Register<LoopFloor>("LoopFloor");
    r.Register<CameraFollow>("CameraFollow");
    r.Register<ShipHPRotaLookAt>("ShipHPRotaLookAt");
    r.Register<CollderTop>("CollderTop");
}
