// The boot screen: makes sure the save file exists, resets the per-launch
// full-screen ad counter, loads the menu in the background and shows the
// progress until it is far enough to switch.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/ShopData.h"

class FirstLoading : public engine::Behaviour {
public:
    // The switch waits for 98 per cent of the stretched, smoothed progress,
    // so the splash shows for about four seconds even when the load is quick.
    static constexpr float ActivationShare = 0.98f;

    std::string next_Level;
    std::string currentSceneName;
    // Editor values the splash carries for its studio logo; nothing reads them.
    std::string AnimationStatemachineName;
    engine::Ref<engine::Animator> anim_LogoStudio;
    engine::Ref<engine::SceneObject> UIStudioGo;
    engine::Ref<engine::Text> loadingNumberText;
    engine::Ref<engine::Slider> loadingSlider;
    bool IsDone = false;
    float temProgress = 0;
    std::shared_ptr<engine::AsyncOperation> async;
    ShopData shopData;
    std::string saveXmlPath;
    std::string saveXmlContent;

    static void DeclareFields(engine::FieldTable<FirstLoading>& f) {
        f.Field("next_Level", &FirstLoading::next_Level).Field("currentSceneName", &FirstLoading::currentSceneName);
        f.Field("loadingNumberText", &FirstLoading::loadingNumberText);
        f.Field("loadingSlider", &FirstLoading::loadingSlider);
        f.Field("AnimationStatemachineName", &FirstLoading::AnimationStatemachineName);
        f.Field("anim_LogoStudio", &FirstLoading::anim_LogoStudio).Field("UIStudioGo", &FirstLoading::UIStudioGo);
        f.Method("SaveXMLData", &FirstLoading::SaveXMLData);
    }

    void Awake() override;
    void Start() override;
    void Update() override { ShowLoadingNumber(); }

    // Writes the default save when there is none (or always, with `whether`),
    // and then forgets the chosen ship, whose ownership the new save resets.
    void WhetherFormatSaveData(bool whether);
    void ResetInterstitialADCount();
    void ShowLoadingNumber();
    // Sets saveXmlContent to the default save (creation does the same).
    void SaveXMLData();

private:
    void ForgetChosenShip();
    void ForgetChosenShipUnlessOwned();
};
