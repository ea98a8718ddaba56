// The effects test scene's placeholder for a random scene builder: it keeps
// the target and the wall and floor template paths set on its object.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class TemRandomScene : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> targeTransform;
    std::string sceneWallPath;
    std::string sceneFloorPath;

    static void DeclareFields(engine::FieldTable<TemRandomScene>& f) {
        f.Field("targeTransform", &TemRandomScene::targeTransform);
        f.Field("sceneWallPath", &TemRandomScene::sceneWallPath).Field("sceneFloorPath", &TemRandomScene::sceneFloorPath);
    }
};
