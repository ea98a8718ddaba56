// The flowing light and the effects test scene's behaviours, by name.
#include "game/effects/EffectsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/effects/TemEnmey.h"
#include "game/effects/TemEnmeyControl.h"
#include "game/effects/TemFloor.h"
#include "game/effects/TemPlayer.h"
#include "game/effects/TemRandomScene.h"
#include "game/effects/WalkLightControl.h"

// Binds each behaviour class to a text name in the shared component registry. The name is a
// separate string, so renaming a class does not change it, and code that looks a component up must
// use this exact spelling.
void RegisterEffectsComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<WalkLightControl>("WalkLightControl");
    r.Register<TemFloor>("TemFloor");
    r.Register<TemEnmey>("TemEnmey");
    r.Register<TemEnmeyControl>("TemEnmeyControl");
    r.Register<TemPlayer>("TemPlayer");
    r.Register<TemRandomScene>("TemRandomScene");
}
