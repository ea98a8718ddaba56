// All the component types of the game, by name.
#include "game/screens/GameComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/nav/components/NavComponents.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/render/components/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AdsComponents.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/BattleEffectsComponents.h"
#include "game/battle/ShipComponents.h"
#include "game/effects/EffectsComponents.h"
#include "game/screens/HudComponents.h"
#include "game/screens/MenuComponents.h"
#include "game/screens/ScreenComponents.h"
#include "game/screens/ShopComponents.h"

// Fills the component registry by calling one registration function per module, the engine's
// modules first and then the game's. Component types get in through these calls, so a new module
// needs its own call here, made before any scene or template that names its types is loaded. The
// function keeps no state of its own.
void RegisterGameComponents() {
    engine::RegisterUiComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterNavComponents();
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    RegisterBattleComponents();
    RegisterShipComponents();
    RegisterBattleEffectsComponents();
    RegisterScreenComponents();
    RegisterHudComponents();
    RegisterAdsComponents();
    RegisterShopComponents();
    RegisterMenuComponents();
    RegisterEffectsComponents();
}
