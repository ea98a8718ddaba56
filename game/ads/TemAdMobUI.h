// The ad test panel: a button for every request, show, hide and destroy of
// the ad manager, and the sum of the rewards that arrive.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class AddGoogleAdMob;

class TemAdMobUI : public engine::Behaviour {
public:
    engine::Ref<engine::Button> bannerButton_Request;
    engine::Ref<engine::Button> bannerButton_Show;
    engine::Ref<engine::Button> bannerButton_Hide;
    engine::Ref<engine::Button> bannerButton_Destroy;
    engine::Ref<engine::Button> interstitialButton_Request;
    engine::Ref<engine::Button> interstitialButton_Show;
    engine::Ref<engine::Button> interstitialButton_Destroy;
    engine::Ref<engine::Button> rewardButton_Request;
    engine::Ref<engine::Button> rewardButton_Show;
    engine::Ref<engine::Text> rewardText;
    int currentNumber = 0;

    static void DeclareFields(engine::FieldTable<TemAdMobUI>& f);

    void Start() override;
    void Update() override;

    void BannerRequest();
    void BannerShow();
    void BannerHide();
    void BannerDestroy();
    void InterstitialRequest();
    void InterstitialShow();
    void InterstitialDestroy();
    void RewardRequest();
    void RewardShow();
    void RewardNumberShow();

private:
    // The scene's ad manager, or null with a log line.
    AddGoogleAdMob* Manager() const;
};
