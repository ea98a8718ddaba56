// Scene switching and staged background loading. A background load reads
// the scene file, then loads the templates it names one a frame, then
// parses the scene, so that progress moves the way a real load's does.
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectDesc.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/storage/Resources.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<Scene> active;
    std::string pendingName;
    bool pending = false;
    bool inFrame = false;
    // True while one scene is torn down and the next built: their hooks
    // may ask for scenes too, and those requests wait.
    bool switching = false;
    int loads = 0;
    std::vector<std::shared_ptr<AsyncOperation>> ops;
};

// Never destroyed. A scene still loaded when the program ends would be torn
// down after the registries its objects leave (object handles, cameras),
// which were made after this and so are destroyed before it; the end of
// the program takes its memory back instead.
State& S() {
    static State* s = new State();
    return *s;
}

std::unique_ptr<SceneDesc> ReadScene(const std::string& name) {
    std::optional<std::string> text = Resources::LoadText(SceneManager::ResourcePathOf(name));
    if (!text) {
        Debug::Log("scene '" + name + "' not found");
        return nullptr;
    }
    return TemplateLibrary::Instance().ParseScene(*text, SceneManager::ResourcePathOf(name));
}

}  // namespace

Scene* SceneManager::ActiveScene() { return S().active.get(); }

std::string SceneManager::ActiveSceneName() { return S().active ? S().active->Name() : std::string(); }

int SceneManager::LoadCount() { return S().loads; }

void SceneManager::Activate(std::unique_ptr<SceneDesc> desc, const std::string& name) {
    State& s = S();
    s.switching = true;
    s.active.reset();
    // Loads the old scene started, held ones included, go with it; the new
    // scene's Awakes may start their own.
    s.ops.clear();
    ++s.loads;
    Random::Gen().Seed(Random::BaseSeed() * 1000003ULL + static_cast<std::uint64_t>(s.loads));
    s.active = std::make_unique<Scene>(name);
    Debug::Log("scene loaded: " + name);
    if (desc) SceneBuilder::BuildScene(*s.active, *desc);
    s.switching = false;
}

void SceneManager::LoadScene(const std::string& name) {
    State& s = S();
    if (!s.active && !s.inFrame && !s.switching) {
        LoadSceneImmediately(name);
        return;
    }
    s.pending = true;
    s.pendingName = name;
}

void SceneManager::LoadSceneImmediately(const std::string& name) {
    State& s = S();
    if (s.inFrame || s.switching) {
        Debug::Log("scene '" + name + "' cannot load at once inside a frame or a scene switch; it loads after it");
        s.pending = true;
        s.pendingName = name;
        return;
    }
    std::unique_ptr<SceneDesc> desc = ReadScene(name);
    if (!desc) return;
    s.pending = false;
    Activate(std::move(desc), name);
}

Scene& SceneManager::NewScene(const std::string& name) {
    S().pending = false;
    Activate(nullptr, name);
    return *S().active;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    S().ops.push_back(op);
    return op;
}

void SceneManager::Advance(AsyncOperation& op) {
    using Stage = AsyncOperation::Stage;
    switch (op.stage_) {
        case Stage::Read: {
            std::optional<std::string> text = Resources::LoadText(ResourcePathOf(op.scene_));
            if (!text) {
                Debug::Log("scene '" + op.scene_ + "' not found");
                op.stage_ = Stage::Failed;
                return;
            }
            op.text_ = std::move(*text);
            op.templates_ = TemplateLibrary::ReferencedTemplates(op.text_);
            op.stage_ = Stage::Templates;
            op.progress_ = 0.9f / static_cast<float>(op.templates_.size() + 2);
            return;
        }
        case Stage::Templates:
            if (op.loaded_ < op.templates_.size()) {
                TemplateLibrary::Instance().Get(op.templates_[op.loaded_]);
                ++op.loaded_;
            }
            op.progress_ = 0.9f * static_cast<float>(op.loaded_ + 1) / static_cast<float>(op.templates_.size() + 2);
            if (op.loaded_ >= op.templates_.size()) op.stage_ = Stage::Parse;
            return;
        case Stage::Parse:
            op.desc_ = TemplateLibrary::Instance().ParseScene(op.text_, ResourcePathOf(op.scene_));
            op.text_.clear();
            if (!op.desc_) {
                op.stage_ = Stage::Failed;
                return;
            }
            op.stage_ = Stage::Ready;
            op.progress_ = 0.9f;
            return;
        case Stage::Ready:
        case Stage::Done:
        case Stage::Failed:
            return;
    }
}

void SceneManager::ApplyRequestedSwitch() {
    State& s = S();
    if (!s.pending) return;
    s.pending = false;
    std::unique_ptr<SceneDesc> desc = ReadScene(s.pendingName);
    if (desc) Activate(std::move(desc), s.pendingName);
}

void SceneManager::BeginFrame() {
    ApplyRequestedSwitch();
    S().inFrame = true;
}

void SceneManager::EndFrame() {
    State& s = S();
    s.inFrame = false;
    // Advance every background load one step; the first that is ready and
    // allowed replaces the scene (which ends the others with it) and wins
    // over a switch asked for in the same frame.
    for (std::size_t i = 0; i < s.ops.size(); ++i) {
        AsyncOperation& op = *s.ops[i];
        Advance(op);
        if (op.stage_ == AsyncOperation::Stage::Ready && op.allowSceneActivation) {
            std::shared_ptr<AsyncOperation> keep = s.ops[i];
            s.pending = false;
            Activate(std::move(keep->desc_), keep->scene_);
            keep->stage_ = AsyncOperation::Stage::Done;
            keep->progress_ = 1.0f;
            keep->done_ = true;
            return;
        }
    }
    for (std::size_t i = 0; i < s.ops.size();) {
        if (s.ops[i]->stage_ == AsyncOperation::Stage::Failed) {
            s.ops.erase(s.ops.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    ApplyRequestedSwitch();
}

void SceneManager::UnloadAll() {
    State& s = S();
    s.switching = true;
    s.active.reset();
    s.switching = false;
    // After the teardown, so that nothing its hooks asked for survives.
    s.ops.clear();
    s.pending = false;
    // A fresh start counts its scene loads from zero, so the same seed
    // plays the same battles however many runs one process makes.
    s.loads = 0;
}

}  // namespace engine
