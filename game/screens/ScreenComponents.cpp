// The screens' component types by name.
#include "game/screens/ScreenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/screens/FirstLoading.h"
#include "game/screens/LoadingControl.h"
#include "game/screens/LoadingTip.h"
#include "game/screens/LoadingUIManager.h"
#include "game/screens/MusicAndSoundController.h"
#include "game/screens/RandomSelectionShow.h"

// Enters six behaviour types in the shared component registry, each under a string equal to its
// class name. Scene files use these strings, so renaming a class must not change its string, and
// registration has to come before such a scene is built.
void RegisterScreenComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<FirstLoading>("FirstLoading");
    r.Register<LoadingControl>("LoadingControl");
    r.Register<LoadingTip>("LoadingTip");
    r.Register<RandomSelectionShow>("RandomSelectionShow");
    r.Register<LoadingUIManager>("LoadingUIManager");
    r.Register<MusicAndSoundController>("MusicAndSoundController");
}
