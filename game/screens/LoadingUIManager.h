// A plainer loading screen, for the "DefaultLoading" scene: loads the scene
// stored under "NextScene" and shows only a percentage.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"

class LoadingUIManager : public engine::Behaviour {
public:
    static constexpr const char* SceneName = "DefaultLoading";
    static constexpr float ActivationShare = 0.91f;

    std::string nextLoadingScene;
    std::shared_ptr<engine::AsyncOperation> async;
    // The text of the child named "LoadingText", found before the first frame.
    engine::Ref<engine::Text> loadingText;
    float temProgress = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
};
