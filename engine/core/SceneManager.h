// Loading scenes by name ("GameStart" is the resource "Scenes/GameStart"):
// between frames, or in the background with progress that stops at 0.9
// while activation is held. Only one scene is loaded at a time; switching
// to another destroys everything of the old one and drops every background
// load still under way or held.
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
    // Replaces the active scene, never under the code that asks: asked for
    // during a frame (a hook, a routine, a click), the switch happens at the
    // end of that frame; asked for between frames, at the start of the next
    // one, before any of its input, events or hooks. Until then the old scene
    // stays whole, so a second press of the same button still finds it. The
    // last request wins. With no scene loaded yet (the first scene of a run)
    // there is nothing to keep whole, and the scene loads at once.
    static void LoadScene(const std::string& name);
    // Start-up code and tests only: replaces the active scene at once. Inside
    // a frame, or while a scene is being switched, it is not allowed and
    // waits like LoadScene.
    static void LoadSceneImmediately(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Replaces the active scene with an empty one made by code, at once:
    // for tools and benchmarks setting up, between frames.
    static Scene& NewScene(const std::string& name);
    static std::string ResourcePathOf(const std::string& sceneName) { return "Scenes/" + sceneName; }

    // Frame loop. BeginFrame applies a switch asked for between frames;
    // EndFrame advances background loads and applies the frame's switch.
    static void BeginFrame();
    static void EndFrame();
    // Destroys the active scene and forgets pending loads (shutdown, tests).
    static void UnloadAll();
    static int LoadCount();

private:
    static void Advance(AsyncOperation& op);
    static void ApplyRequestedSwitch();
    static void Activate(std::unique_ptr<SceneDesc> desc, const std::string& name);
};

}  // namespace engine
