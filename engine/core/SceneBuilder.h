// Turns parsed object trees into live scene objects: makes components by
// name, sets their fields, resolves references once the tree exists, then
// wakes every behaviour (so a clone's Awake runs inside the clone call).
#pragma once

#include <memory>
#include <string>

#include "engine/core/ObjectDesc.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;

class SceneBuilder {
public:
    // Clones the template at `path` into the active scene, named
    // "<template name>(Clone)"; nullptr (and a log line) when it is missing.
    static SceneObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    static SceneObject* Instantiate(const TemplateDesc& desc, Transform* parent = nullptr);
    static SceneObject* Instantiate(const TemplateDesc& desc, const Vec3& position, const Quat& rotation,
                                    Transform* parent = nullptr);
    // Builds one tree into `scene` without waking it (the caller brackets
    // the build with Scene::BeginBuild / EndBuild).
    static SceneObject* Build(Scene& scene, const ObjectDesc& desc, Transform* parent);
    // Every root of a scene file, then every Awake in document order.
    static void BuildScene(Scene& scene, const SceneDesc& desc);

private:
    static SceneObject* Clone(const TemplateDesc& desc, Transform* parent, const Vec3* position, const Quat* rotation);
};

}  // namespace engine
