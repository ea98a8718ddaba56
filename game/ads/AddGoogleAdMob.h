// The one place where the game talks to the mobile ads SDK: one per scene
// that shows ads. It requests, shows, hides and destroys the scene's banner,
// interstitial and rewarded ads for the screens, logs every ad event, and
// leaves the amount of a watched video's reward in `rewardNumber`, where the
// screens pick it up once a frame.
#pragma once

#include <atomic>
#include <string>

#include "engine/adsdk/BannerView.h"
#include "engine/adsdk/InterstitialAd.h"
#include "engine/adsdk/RewardedAd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "game/ads/AdSlot.h"
#include "game/ads/AtomicIntField.h"
#include "game/ads/HandlerGate.h"

class AddGoogleAdMob : public engine::Behaviour {
public:
    // The manager of the loaded scene; null once its scene is gone.
    static inline engine::Ref<AddGoogleAdMob> Instance;

    // Written by the network's thread, read and cleared by the screens on
    // the main thread.
    std::atomic<int> rewardNumber{0};
    std::string AppID;
    std::string bannerID;
    std::string interstitialID;
    std::string rewardID;
    AdSlot<engine::ads::BannerView> bannerViewAD;
    AdSlot<engine::ads::InterstitialAd> interstitialAD;
    AdSlot<engine::ads::RewardedAd> rewardedAD;

    // The identifiers come from the app's configuration.
    AddGoogleAdMob();

    static void DeclareFields(engine::FieldTable<AddGoogleAdMob>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RequestBannerAD();
    void RequestInterstitialAD();
    void RequestRewardedAD();
    void ShowInterstitialAD();
    void ShowRewardedAD();
    void ShowBannerAD();
    void HideBannerAD();
    void DestroyBannerAD();
    void DestroyInterstitialAD();

    // The SDK's events; they may run on the network's thread, so they touch
    // no scene object.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const engine::ads::Reward& reward);
    void HandleRewardedAdClosed();

    // A second manager of the same scene stays idle: it never touches the SDK.
    bool IsStandIn() const { return standIn_; }

private:
    HandlerGate gate_;
    bool standIn_ = false;
};
