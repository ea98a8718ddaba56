// The plain loading screen's load and percentage.
#include "game/screens/LoadingUIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/screens/LoadingProgress.h"

// Loads the scene named in the preferences and holds it until the eased percentage is nearly full.
// Awake must read the name before Start begins the load; Update then moves the number on each
// frame and releases the scene.
void LoadingUIManager::Awake() { nextLoadingScene = engine::PlayerPrefs::GetString("NextScene"); }

void LoadingUIManager::Start() {
    engine::SceneObject* child = GetSceneObject().FindChild("LoadingText");
    loadingText = child ? child->GetComponent<engine::Text>() : nullptr;
    if (!loadingText) {
        engine::Debug::Log("loading: LoadingUIManager has no child LoadingText with a Text; no percentage is shown");
    }
    if (engine::SceneManager::ActiveSceneName() != SceneName) {
        engine::Debug::Log("loading: the active scene is not DefaultLoading; nothing is loaded");
        // Leaves async null, which makes Update return at once.
        return;
    }
    if (nextLoadingScene.empty()) engine::Debug::Log("loading: no scene is stored under NextScene");
    async = engine::SceneManager::LoadSceneAsync(nextLoadingScene);
    async->allowSceneActivation = false;
}

void LoadingUIManager::Update() {
    if (!async || async->isDone()) return;
    temProgress = LoadingProgress::Smooth(temProgress, async->progress(), engine::Time::deltaTime());
    const float shown = LoadingProgress::Shown(temProgress);
    engine::Text* label = loadingText.Get();
    if (label) LoadingProgress::ShowPercent(*label, shown);
    // Met when temProgress reaches 0.819, since 0.819 / 9 * 10 = 0.91. The scene is released in
    // the same frame that writes 100%, with no extra frame to show it.
    if (shown >= ActivationShare) {
        if (label) label->text = "100%";
        async->allowSceneActivation = true;
    }
}
