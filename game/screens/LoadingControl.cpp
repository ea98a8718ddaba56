// The loading screen's load, its display and the speech bubble's turns.
#include "game/screens/LoadingControl.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/screens/LoadingProgress.h"
#include "game/screens/RandomSelectionShow.h"

// Loads the stored scene but holds it back while a bar and a percentage ease towards its progress.
// Awake reads the scene's name, which Start needs to begin the load; Start also sets off the
// speech bubble's first turn. From then on Update moves the display on each frame and finally lets
// the scene in, while two routines take turns showing and hiding the bubble, independently of the
// load.
void LoadingControl::Awake() { nextLoadingSceneName = engine::PlayerPrefs::GetString("NextSceneName"); }

void LoadingControl::Start() {
    if (engine::Slider* slider = loadingSlider.Get()) {
        // The bar counts in percent, so ShowLoadingNumber multiplies its 0 to 1 share by 100.
        slider->SetMaxValue(100);
    } else {
        engine::Debug::Log("loading: LoadingControl has no loadingSlider; the bar stays still");
    }
    if (!LoadingNumberText) {
        engine::Debug::Log("loading: LoadingControl has no LoadingNumberText; no percentage is shown");
    }
    if (!talkWholeNodeGo) engine::Debug::Log("loading: LoadingControl has no talkWholeNodeGo; no speech bubble");
    for (const engine::Ref<engine::SceneObject>* group : {&emoticonNodeGo, &eyeshadeNodeGo, &hatNodeGo}) {
        if (!*group || !(*group)->GetComponent<RandomSelectionShow>()) {
            engine::Debug::Log("loading: a look group of the speech bubble is missing or has no RandomSelectionShow");
        }
    }
    // In any other scene async stays null, so ShowLoadingNumber does nothing, but the speech
    // bubble still takes its turns.
    if (engine::SceneManager::ActiveSceneName() == SceneName) {
        if (nextLoadingSceneName.empty()) engine::Debug::Log("loading: no scene is stored under NextSceneName");
        async = engine::SceneManager::LoadSceneAsync(nextLoadingSceneName);
        // Holds the loaded scene back until ShowLoadingNumber sets this to true.
        async->allowSceneActivation = false;
    } else {
        engine::Debug::Log("loading: the active scene is not PublicLoading; nothing is loaded");
    }
    loadingTimerTrue = StartRoutine(LoadingTimerTrueCoroutine(latencyTimeTrue));
}

void LoadingControl::DressUp(const engine::Ref<engine::SceneObject>& group) {
    engine::SceneObject* obj = group.Get();
    if (!obj) return;
    if (RandomSelectionShow* show = obj->GetComponent<RandomSelectionShow>()) show->RandomSelectionChildShow();
}

engine::Routine LoadingControl::LoadingTimerTrueCoroutine(float time) {
    if (engine::SceneObject* bubble = talkWholeNodeGo.Get()) bubble->SetActive(true);
    DressUp(emoticonNodeGo);
    DressUp(eyeshadeNodeGo);
    DressUp(hatNodeGo);
    co_await engine::WaitForSeconds(time);
    // Each routine starts the other as its last step and then ends, so the turns go on without a
    // loop and only one of the two is waiting at a time.
    loadingTimerFalse = StartRoutine(LoadingTimerFalseCoroutine(latencyTimeFalse));
}

engine::Routine LoadingControl::LoadingTimerFalseCoroutine(float time) {
    if (engine::SceneObject* bubble = talkWholeNodeGo.Get()) bubble->SetActive(false);
    co_await engine::WaitForSeconds(time);
    loadingTimerTrue = StartRoutine(LoadingTimerTrueCoroutine(latencyTimeTrue));
}

void LoadingControl::ShowLoadingNumber() {
    if (!async || async->isDone()) return;
    temProgress = LoadingProgress::Smooth(temProgress, async->progress(), engine::Time::deltaTime());
    const float shown = LoadingProgress::Shown(temProgress);
    engine::Text* label = LoadingNumberText.Get();
    engine::Slider* slider = loadingSlider.Get();
    if (slider) slider->SetValue(shown * 100);
    if (label) LoadingProgress::ShowPercent(*label, shown);
    // The smoothed value slows as it nears its target, so waiting for a full 1 could take very
    // long. The threshold of 0.91 is met when temProgress reaches 0.819, and the display then
    // jumps to 100.
    if (shown >= ActivationShare) {
        if (label) label->text = "100%";
        if (slider) slider->SetValue(100);
        // The full bar is drawn for one frame before the next scene takes over.
        if (fullShown_) async->allowSceneActivation = true;
        // Set after the test above, so the frame that first writes 100% leaves the scene held and
        // the next one releases it.
        fullShown_ = true;
    }
}
