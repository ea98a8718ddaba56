// Cloning, handing out and taking back the clones of one template.
#include "game/battle/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneManager.h"

// Keeps a growing list of clones and lends them out by switching them on and off. Create refuses
// to build a pool without a GameRoot; Init then stocks it with inactive clones, and Spawn takes
// one of those or makes another through MakeClone. UnSpawn returns a clone by switching it off, so
// the active flag is the only record of what is in use.
std::unique_ptr<ObjectPool> ObjectPool::Create(std::string path, std::shared_ptr<const engine::TemplateDesc> prefab) {
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    engine::SceneObject* gameRoot = scene ? scene->FindByName("GameRoot") : nullptr;
    if (!gameRoot) {
        engine::Debug::Log("pool '" + path + "' not made: the scene has no active object named GameRoot");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ObjectPool>(new ObjectPool(std::move(path), std::move(prefab), gameRoot));
}

ObjectPool::ObjectPool(std::string path, std::shared_ptr<const engine::TemplateDesc> prefab,
                       engine::SceneObject* gameRoot)
    : path_(std::move(path)), gameRoot_(gameRoot), prefab_(std::move(prefab)) {}

// Each clone is recorded here but its active flag is left alone: Init switches it off, Spawn
// switches it on.
engine::SceneObject* ObjectPool::MakeClone() {
    if (!prefab_) {
        engine::Debug::Log("pool '" + path_ + "' has no template to clone");
        return nullptr;
    }
    engine::SceneObject* root = gameRoot_.Get();
    if (!root) {
        engine::Debug::Log("pool '" + path_ + "' cannot clone: its GameRoot is gone");
        return nullptr;
    }
    engine::SceneObject* clone = engine::SceneBuilder::Instantiate(*prefab_, &root->GetTransform());
    if (!clone) {
        engine::Debug::Log("pool '" + path_ + "' failed to clone its template");
        return nullptr;
    }
    objects_.emplace_back(clone);
    return clone;
}

void ObjectPool::Init(int initNum) {
    for (int i = 0; i < initNum; ++i) {
        engine::SceneObject* clone = MakeClone();
        if (!clone) return;
        clone->SetActive(false);
    }
}

engine::SceneObject* ObjectPool::Spawn() {
    engine::SceneObject* taken = nullptr;
    for (const engine::Ref<engine::SceneObject>& ref : objects_) {
        engine::SceneObject* obj = ref.Get();
        // An object already being destroyed is passed over, as it would vanish from under its new
        // user.
        if (obj && !obj->ActiveSelf() && !obj->IsDestroying()) {
            taken = obj;
            break;
        }
    }
    if (!taken) taken = MakeClone();
    if (!taken) return nullptr;
    taken->SetActive(true);
    return taken;
}

void ObjectPool::UnSpawn(engine::SceneObject* obj) {
    // Null and objects from elsewhere fail this test and are left untouched. Giving the same clone
    // back twice only switches it off again.
    if (!IsContain(obj)) {
        engine::Debug::Log("此SceneObject，不是此对象池内的对象");
        return;
    }
    obj->SetActive(false);
}

void ObjectPool::UnSpawnAll() {
    for (const engine::Ref<engine::SceneObject>& ref : objects_) {
        // Entries stay in the list after their object is gone, so each one is tested.
        if (engine::SceneObject* obj = ref.Get()) obj->SetActive(false);
    }
}

bool ObjectPool::IsContain(const engine::SceneObject* obj) const {
    if (!obj) return false;
    return std::any_of(objects_.begin(), objects_.end(),
                       [obj](const engine::Ref<engine::SceneObject>& ref) { return ref.RefersTo(*obj); });
}
