// The ship-side component types by name.
#include "game/battle/ShipComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/battle/AttackRange.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/GameControl.h"
#include "game/battle/JoyStick.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/Ship.h"
#include "game/battle/HitFlash.h"
#include "game/battle/ShipWreck.h"

// Ties the strings used in scene and template files to their C++ types in the engine's shared
// registry. PlayerControl and Enemy also name Ship as their base. It has to run before such files
// are loaded, and a string must keep matching them even if its class is renamed.
void RegisterShipComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<Ship>("Ship");
    r.Register<PlayerControl, Ship>("PlayerControl");
    r.Register<Enemy, Ship>("Enemy");
    r.Register<AttackRange>("AttackRange");
    r.Register<JoyStick>("JoyStick");
    r.Register<GameControl>("GameControl");
    r.Register<EnemyControl>("EnemyControl");
    r.Register<ShipWreck>("ShipWreck");
    r.Register<HitFlash>("HitFlash");
}
