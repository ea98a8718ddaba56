// Loading scenes by name ("GameStart" is the resource "Scenes/GameStart"):
// at once, or in the background with progress that stops at 0.9 while
// activation is held. Only one scene is loaded at a time; switching to
// another destroys everything of the old one.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
struct SceneDesc;

class AsyncOperation {
public:
    // 0..0.9 while loading; stays at 0.9 while activation is held; 1 once
    // the scene has replaced the old one.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& SceneName() const { return scene_; }

private:
    friend class SceneManager;
    enum class Stage { Read, Templates, Parse, Ready, Done, Failed };
    std::string scene_;
    Stage stage_ = Stage::Read;
    float progress_ = 0;
    bool done_ = false;
    std::string text_;
    std::vector<std::string> templates_;
    std::size_t loaded_ = 0;
    std::unique_ptr<SceneDesc> desc_;
};

class SceneManager {
public:
    static Scene* ActiveScene();
    static std::string ActiveSceneName();
    // Replaces the active scene at the end of the current frame (at once
    // when no frame is running).
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Replaces the active scene with an empty one made by code (tools,
    // benchmarks), at once.
    static Scene& NewScene(const std::string& name);
    static std::string ResourcePathOf(const std::string& sceneName) { return "Scenes/" + sceneName; }

    // Frame loop: advances background loads and applies pending switches.
    static void Tick();
    static void SetInFrame(bool inFrame);
    // Destroys the active scene and forgets pending loads (shutdown, tests).
    static void UnloadAll();
    static int LoadCount();

private:
    static void Advance(AsyncOperation& op);
    static void Activate(std::unique_ptr<SceneDesc> desc, const std::string& name);
};

}  // namespace engine
