// Every component type of the engine, the demo and the game.
#include "app/Components.h"

#include "app/demo/DemoBehaviours.h"
#include "app/demo/TrialBehaviours.h"
#include "game/screens/GameComponents.h"

namespace app {

void RegisterAllComponents() {
    RegisterGameComponents();
    demo::RegisterDemoComponents();
    demo::RegisterTrialComponents();
}

}  // namespace app
