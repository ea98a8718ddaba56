// The shop's component types by name.
#include "game/screens/ShopComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/effects/MeshShipMaterialSync.h"
#include "game/effects/ModelOnUi.h"
#include "game/effects/TouchRotateTargetSceneObject.h"
#include "game/screens/ScrollRectSlide.h"
#include "game/screens/ShopItemUI.h"
#include "game/screens/ShopUIManager.h"
#include "game/screens/TipsNotSaved.h"

// Enters the seven component types of the shop in the shared registry, each under a string equal
// to its class name. These strings are the link to the scene data, so they must stay as they are
// when a class is renamed, and this has to run before a scene that names them is built.
void RegisterShopComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<ShopUIManager>("ShopUIManager");
    r.Register<ShopItemUI>("ShopItemUI");
    r.Register<ScrollRectSlide>("ScrollRectSlide");
    r.Register<MeshShipMaterialSync>("MeshShipMaterialSync");
    r.Register<TouchRotateTargetSceneObject>("TouchRotateTargetSceneObject");
    r.Register<ModelOnUi>("ModelOnUi");
    r.Register<TipsNotSaved>("TipsNotSaved");
}
