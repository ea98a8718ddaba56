// Finding or making the registry, and routing requests to the pools.
#include "game/battle/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateLibrary.h"

// Routes spawn and return requests to one pool per template path. GetInstance reuses the shared
// registry while it exists, else attaches a new one to the camera or to an object made for it.
// Init and Spawn register an unknown path themselves, while UnSpawn only logs it. A clone must go
// back under the path it was spawned from, as that alone selects the pool.
PoolManager* PoolManager::GetInstance() {
    if (PoolManager* existing = instance_.Get()) return existing;
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    if (!scene) {
        engine::Debug::Log("no scene is loaded: there is nowhere to keep the object pools");
        return nullptr;
    }
    engine::SceneObject* host = scene->FindWithTag("MainCamera");
    if (!host) {
        // The pools must live somewhere the scene owns; an object of their
        // own does as well as the camera.
        engine::Debug::Log("the scene has no active main camera; the object pools get an object of their own");
        host = scene->CreateObject("PoolManager");
    }
    PoolManager* made = host->AddComponent<PoolManager>();
    instance_ = made;
    return made;
}

void PoolManager::Init(std::string_view prefabName, int initNum) {
    if (!FindPool(prefabName)) RegisterPool(prefabName);
    // The second lookup is needed because RegisterPool reports no result and may have made
    // nothing. Repeated calls add up: 10 twice makes 20 clones.
    if (ObjectPool* pool = FindPool(prefabName)) pool->Init(initNum);
}

void PoolManager::RegisterPool(std::string_view prefabName) {
    if (FindPool(prefabName)) {
        engine::Debug::Log("pool '" + std::string(prefabName) + "' is already registered; the first one is kept");
        return;
    }
    std::string path(prefabName);
    std::shared_ptr<const engine::TemplateDesc> prefab = engine::TemplateLibrary::Instance().Get(path);
    if (!prefab) engine::Debug::Log("pool '" + path + "' registered without a template: it cannot make clones");
    // The path is copied here because it is still needed as the map key below.
    std::unique_ptr<ObjectPool> pool = ObjectPool::Create(path, std::move(prefab));
    // Nothing is stored on failure, so a later request for this path tries again.
    if (!pool) return;
    objectPools_.emplace(std::move(path), std::move(pool));
}

engine::SceneObject* PoolManager::Spawn(std::string_view prefabName) {
    ObjectPool* pool = FindPool(prefabName);
    if (!pool) {
        RegisterPool(prefabName);
        pool = FindPool(prefabName);
        if (!pool) return nullptr;
    }
    return pool->Spawn();
}

void PoolManager::UnSpawn(std::string_view prefabName, engine::SceneObject* obj) {
    ObjectPool* pool = FindPool(prefabName);
    if (!pool) {
        engine::Debug::Log("no pool is registered under '" + std::string(prefabName) + "'; nothing given back");
        return;
    }
    // The pool itself refuses an object it did not make, which then stays active.
    pool->UnSpawn(obj);
}

void PoolManager::UnSpawnAll() {
    // Only the clones are switched off; the pools stay registered for reuse.
    for (auto& [path, pool] : objectPools_) pool->UnSpawnAll();
}

ObjectPool* PoolManager::FindPool(std::string_view prefabName) const {
    // The map's transparent comparison searches by string view without building a string, and find
    // adds no entry for an unknown path.
    auto it = objectPools_.find(prefabName);
    return it == objectPools_.end() ? nullptr : it->second.get();
}
