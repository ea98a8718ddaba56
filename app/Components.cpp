// Every component type of the engine, the demo and the game.
#include "app/Components.h"

#include "app/demo/DemoBehaviours.h"
#include "app/demo/TrialBehaviours.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/components/NavComponents.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/render/components/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AdsComponents.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/ShipComponents.h"
#include "game/screens/ScreenComponents.h"

namespace app {

void RegisterAllComponents() {
    engine::RegisterUiComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterNavComponents();
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    demo::RegisterDemoComponents();
    demo::RegisterTrialComponents();
    RegisterBattleComponents();
    RegisterShipComponents();
    RegisterScreenComponents();
    RegisterAdsComponents();
}

}  // namespace app
