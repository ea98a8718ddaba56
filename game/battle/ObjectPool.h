// The clones of one template that the battle reuses instead of creating and
// destroying: a clone is free exactly while its own active flag is off.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectDesc.h"
#include "engine/core/SceneObject.h"

class ObjectPool {
public:
    // A pool hangs its clones under the active object named "GameRoot"; with
    // none in the scene there is nowhere to put them, so no pool is made
    // (logged). `prefab` may be null: the pool then exists but every clone
    // attempt fails with a log line. `path` names the pool in those lines.
    static std::unique_ptr<ObjectPool> Create(std::string path, std::shared_ptr<const engine::TemplateDesc> prefab);

    // Makes `initNum` more free clones; stops at the first clone that fails.
    void Init(int initNum);
    // The free clone with the lowest index, switched on; a new clone when
    // none is free. Null only when cloning fails.
    engine::SceneObject* Spawn();
    void UnSpawn(engine::SceneObject* obj);
    void UnSpawnAll();
    bool IsContain(const engine::SceneObject* obj) const;

    engine::SceneObject* GameRoot() const { return gameRoot_.Get(); }
    const std::shared_ptr<const engine::TemplateDesc>& Prefab() const { return prefab_; }
    // Every clone made, in the order of making; the pool only ever grows.
    const std::vector<engine::Ref<engine::SceneObject>>& Objects() const { return objects_; }

private:
    ObjectPool(std::string path, std::shared_ptr<const engine::TemplateDesc> prefab, engine::SceneObject* gameRoot);
    engine::SceneObject* MakeClone();

    std::string path_;
    engine::Ref<engine::SceneObject> gameRoot_;
    std::shared_ptr<const engine::TemplateDesc> prefab_;
    std::vector<engine::Ref<engine::SceneObject>> objects_;
};
