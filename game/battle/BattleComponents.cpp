// The battle's component types by name.
#include "game/battle/BattleComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/battle/PoolManager.h"

void RegisterBattleComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<PoolManager>("PoolManager");
}
