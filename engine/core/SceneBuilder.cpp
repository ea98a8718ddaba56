// Building objects from descriptions.
#include "engine/core/SceneBuilder.h"

#include <deque>
#include <functional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateLibrary.h"

namespace engine {
namespace {

// Turns parsed descriptions into live objects in two passes. BuildTree creates each object,
// attaches its components and sets their fields; ResolveReferences then runs the actions that
// field setters deferred, so a reference may name an object built after the one that holds it.
// Both passes share one BuildState. Clone and BuildScene put the work between BeginBuild and
// EndBuild, so behaviours wake with their fields and references in place, while Build leaves that
// bracket to its caller.
struct Deferred {
    std::vector<std::function<void()>> actions;
};

// The context of one component's fields: where its references start.
class ComponentContext final : public FieldContext {
public:
    ComponentContext(Scene& scene, SceneObject* base, SourcePos pos, Deferred& deferred)
        : scene_(scene), base_(base), pos_(std::move(pos)), deferred_(deferred) {}

    void Defer(std::function<void()> fn) override { deferred_.actions.push_back(std::move(fn)); }

    // With no base, or with a leading '/', the search starts at the scene's roots; otherwise "."
    // is the base itself and other paths go down from it. Inactive objects count in the scene
    // search. A failed lookup is logged with the component's position and gives nullptr.
    SceneObject* Lookup(std::string_view path) override {
        SceneObject* found = nullptr;
        if (!base_ || (!path.empty() && path.front() == '/')) {
            found = scene_.Find(path, true);
        } else if (path == ".") {
            found = base_;
        } else {
            found = base_->FindChild(path);
        }
        if (!found) Error("dangling reference '" + std::string(path) + "'");
        return found;
    }

    void Error(const std::string& message) override { Debug::Log(pos_.Where() + ": " + message); }

private:
    Scene& scene_;
    SceneObject* base_;
    SourcePos pos_;
    Deferred& deferred_;
};

struct BuildState {
    Scene& scene;
    Deferred deferred;
    // A deque, because deferred actions may still refer to a context when they run: adding at the
    // end of a deque leaves references to earlier elements valid, where a growing vector would
    // move them.
    std::deque<ComponentContext> contexts;
};

// Climbs `up` parents: 0 is the object itself, 2 its grandparent. A negative count gives nullptr,
// which makes Lookup search from the scene's roots, and so does climbing past a root.
SceneObject* BaseOf(SceneObject* obj, int up) {
    if (up < 0) return nullptr;
    for (int i = 0; i < up && obj; ++i) obj = obj->Parent();
    return obj;
}

SceneObject* BuildTree(BuildState& state, const ObjectDesc& desc, Transform* parent) {
    SceneObject* obj = state.scene.CreateObject(desc.name, parent);
    obj->SetTag(desc.tag);
    obj->SetLayer(desc.layer);
    Transform& t = obj->GetTransform();
    t.SetLocalPosition(desc.position);
    t.SetLocalEulerAngles(desc.euler);
    t.SetLocalScale(desc.scale);
    // Switched off before anything is attached, so no behaviour or child is there to be notified.
    if (!desc.active) obj->SetActive(false);

    ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const ComponentDesc& c : desc.components) {
        const ComponentType* type = registry.Find(c.type);
        if (!type) {
            Debug::Log(c.pos.Where() + ": unknown component '" + c.type + "'");
            continue;
        }
        // Attach registers the behaviour while its fields still hold their defaults, which is why
        // a build has to hold Awake back until EndBuild.
        Behaviour* b = obj->Attach(type->make(), type->hookMask);
        ComponentContext& ctx =
            state.contexts.emplace_back(state.scene, BaseOf(obj, c.referenceBase), c.pos, state.deferred);
        for (const FieldText& f : c.fields) {
            const FieldInfo* field = type->FindField(f.name);
            if (!field) {
                Debug::Log(f.pos.Where() + ": " + c.type + " has no field '" + f.name + "'");
                continue;
            }
            // A refused value costs only that field; the loop goes on with the next. For numeric
            // fields the message adds the allowed range and the value the field holds now.
            if (!field->set(*b, f.value, ctx)) {
                std::string expected;
                if (field->numeric) {
                    expected = " (numbers from " + codec::FormatFloat(static_cast<float>(field->range.min)) + " to " +
                               codec::FormatFloat(static_cast<float>(field->range.max)) + "); keeping " + field->get(*b);
                }
                Debug::Log(f.pos.Where() + ": bad value '" + f.value + "' for " + c.type + "." + f.name + expected);
            }
        }
    }
    // Children follow their parent's components, so parents come first in creation order, the
    // order in which EndBuild wakes behaviours.
    for (const ObjectDesc& child : desc.children) BuildTree(state, child, &t);
    return obj;
}

// Must run after the last BuildTree that shares this state. An action must not defer another one,
// since growing the vector would break the loop over it.
void ResolveReferences(BuildState& state) {
    for (auto& fn : state.deferred.actions) fn();
    state.deferred.actions.clear();
}

}  // namespace

SceneObject* SceneBuilder::Build(Scene& scene, const ObjectDesc& desc, Transform* parent) {
    BuildState state{scene, {}, {}};
    SceneObject* obj = BuildTree(state, desc, parent);
    ResolveReferences(state);
    return obj;
}

void SceneBuilder::BuildScene(Scene& scene, const SceneDesc& desc) {
    scene.BeginBuild();
    BuildState state{scene, {}, {}};
    // All roots share one state and resolve together, so the first root may refer to something
    // inside the last.
    for (const ObjectDesc& root : desc.roots) BuildTree(state, root, nullptr);
    ResolveReferences(state);
    scene.EndBuild();
}

SceneObject* SceneBuilder::Instantiate(const TemplateDesc& desc, Transform* parent) {
    return Clone(desc, parent, nullptr, nullptr);
}

SceneObject* SceneBuilder::Instantiate(const TemplateDesc& desc, const Vec3& position, const Quat& rotation,
                                       Transform* parent) {
    return Clone(desc, parent, &position, &rotation);
}

SceneObject* SceneBuilder::Clone(const TemplateDesc& desc, Transform* parent, const Vec3* position, const Quat* rotation) {
    Scene* scene = SceneManager::ActiveScene();
    if (!scene) {
        Debug::Log("cannot clone '" + desc.path + "': no active scene");
        return nullptr;
    }
    scene->BeginBuild();
    SceneObject* obj = Build(*scene, desc.root, parent);
    // Name and pose are set before EndBuild, so an Awake already sees the clone's final name and
    // place. A null position or rotation keeps the template's own.
    obj->SetName(desc.name + "(Clone)");
    if (position) obj->GetTransform().SetPosition(*position);
    if (rotation) obj->GetTransform().SetRotation(*rotation);
    scene->EndBuild();
    return obj;
}

SceneObject* SceneBuilder::Instantiate(const std::string& path, Transform* parent) {
    // Holding the shared pointer keeps the description alive for the whole clone, Awakes included.
    std::shared_ptr<const TemplateDesc> desc = TemplateLibrary::Instance().Get(path);
    if (!desc) {
        Debug::Log("cannot clone missing template '" + path + "'");
        return nullptr;
    }
    return Instantiate(*desc, parent);
}

}  // namespace engine
