// The battle's registry of object pools, keyed by the resource path of each
// pool's template. It lives on the main camera's object, so it goes with the
// scene, and the first request in a new scene makes a fresh, empty one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/battle/ObjectPool.h"

class PoolManager : public engine::Behaviour {
public:
    // The registry of the active scene, attached to its main camera (the
    // active object tagged "MainCamera") on first use. Null only when no
    // scene is loaded.
    static PoolManager* GetInstance();

    // Registers the path if needed, then makes `initNum` more free clones.
    void Init(std::string_view prefabName, int initNum);
    // Loads the template and registers its pool; a path that names no
    // template still gets a pool, which then cannot clone.
    void RegisterPool(std::string_view prefabName);
    // An active clone, registering the path first if it has no pool. The
    // caller places it and resets what its last use changed.
    engine::SceneObject* Spawn(std::string_view prefabName);
    void UnSpawn(std::string_view prefabName, engine::SceneObject* obj);
    void UnSpawnAll();

    // The pool registered under the path, or null.
    ObjectPool* FindPool(std::string_view prefabName) const;

private:
    static inline engine::Ref<PoolManager> instance_;
    std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>> objectPools_;
};
