// Every component type of the engine, the demo and the game.
#include "app/Components.h"

#include "app/demo/DemoBehaviours.h"
#include "engine/ui/UiComponents.h"

namespace app {

void RegisterAllComponents() {
    engine::RegisterUiComponents();
    demo::RegisterDemoComponents();
}

}  // namespace app
