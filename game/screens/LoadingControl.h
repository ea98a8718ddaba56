// The loading screen between the menu and the battle: loads the scene stored
// under "NextSceneName", shows the progress, and meanwhile shows and hides a
// speech bubble whose face is dressed anew each time it appears.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class LoadingControl : public engine::Behaviour {
public:
    static constexpr const char* SceneName = "PublicLoading";
    // Lower than the boot screen's: between menu and battle the player has
    // already waited once, so the switch comes after about 2.4 seconds.
    static constexpr float ActivationShare = 0.91f;

    engine::Ref<engine::Text> LoadingNumberText;
    engine::Ref<engine::SceneObject> talkWholeNodeGo;
    float latencyTimeTrue = 0;
    float latencyTimeFalse = 0;
    engine::Ref<engine::SceneObject> emoticonNodeGo;
    engine::Ref<engine::SceneObject> eyeshadeNodeGo;
    engine::Ref<engine::SceneObject> hatNodeGo;
    engine::Ref<engine::Slider> loadingSlider;
    std::string nextLoadingSceneName;
    std::shared_ptr<engine::AsyncOperation> async;
    float temProgress = 0;
    engine::RoutineHandle loadingTimerTrue;
    engine::RoutineHandle loadingTimerFalse;

    static void DeclareFields(engine::FieldTable<LoadingControl>& f) {
        f.Field("LoadingNumberText", &LoadingControl::LoadingNumberText)
            .Field("talkWholeNodeGo", &LoadingControl::talkWholeNodeGo)
            .Field("latencyTimeTrue", &LoadingControl::latencyTimeTrue)
            .Field("latencyTimeFalse", &LoadingControl::latencyTimeFalse)
            .Field("emoticonNodeGo", &LoadingControl::emoticonNodeGo)
            .Field("eyeshadeNodeGo", &LoadingControl::eyeshadeNodeGo)
            .Field("hatNodeGo", &LoadingControl::hatNodeGo)
            .Field("loadingSlider", &LoadingControl::loadingSlider);
    }

    void Awake() override;
    void Start() override;
    void Update() override { ShowLoadingNumber(); }

    // The bubble shown for `time` seconds with a fresh face, then hidden.
    engine::Routine LoadingTimerTrueCoroutine(float time);
    // The bubble hidden for `time` seconds, then shown again.
    engine::Routine LoadingTimerFalseCoroutine(float time);
    void ShowLoadingNumber();

private:
    void DressUp(const engine::Ref<engine::SceneObject>& group);

    bool fullShown_ = false;  // 100% has been on screen for a frame
};
