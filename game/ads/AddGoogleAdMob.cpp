// Requests, shows and destroys the scene's ads and logs their events.
#include "game/ads/AddGoogleAdMob.h"

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "engine/adsdk/AdRequest.h"
#include "engine/adsdk/MobileAds.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/ads/AdPump.h"
#include "game/ads/AdUnitIds.h"

using engine::Debug;
using engine::ads::AdRequest;
using engine::ads::BannerView;
using engine::ads::InterstitialAd;
using engine::ads::Reward;
using engine::ads::RewardedAd;

namespace {

// Truncation toward zero; amounts beyond an int (or not numbers at all)
// come from a broken network and are clamped or dropped.
int RewardAmountOf(double amount) {
    // NaN compares false with both limits below and would reach the int cast, which is undefined
    // for it, so it has to go first.
    if (std::isnan(amount)) return 0;
    const double whole = std::trunc(amount);
    // The comparison is made in double, before any cast: 3e9 becomes 2147483647, while 2.9 gives 2
    // and -2.9 gives -2.
    if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

}  // namespace

// An id that AdUnitIds refused arrives as an empty string. Nothing in this class tests for that;
// the ads are built with whatever is here.
AddGoogleAdMob::AddGoogleAdMob() {
    AdUnitIds ids = AdUnitIds::Load();
    AppID = std::move(ids.appId);
    bannerID = std::move(ids.bannerId);
    interstitialID = std::move(ids.interstitialId);
    rewardID = std::move(ids.rewardedId);
}

// The strings are registered names, separate from the C++ ones, so renaming a member does not
// rename its entry. The SDK event handlers are not registered.
void AddGoogleAdMob::DeclareFields(engine::FieldTable<AddGoogleAdMob>& f) {
    f.Field("rewardNumber", &AddGoogleAdMob::rewardNumber).Field("AppID", &AddGoogleAdMob::AppID);
    f.Field("bannerID", &AddGoogleAdMob::bannerID).Field("interstitialID", &AddGoogleAdMob::interstitialID);
    f.Field("rewardID", &AddGoogleAdMob::rewardID);
    f.Method("RequestBannerAD", &AddGoogleAdMob::RequestBannerAD);
    f.Method("RequestInterstitialAD", &AddGoogleAdMob::RequestInterstitialAD);
    f.Method("RequestRewardedAD", &AddGoogleAdMob::RequestRewardedAD);
    f.Method("ShowInterstitialAD", &AddGoogleAdMob::ShowInterstitialAD);
    f.Method("ShowRewardedAD", &AddGoogleAdMob::ShowRewardedAD);
    f.Method("ShowBannerAD", &AddGoogleAdMob::ShowBannerAD);
    f.Method("HideBannerAD", &AddGoogleAdMob::HideBannerAD);
    f.Method("DestroyBannerAD", &AddGoogleAdMob::DestroyBannerAD);
    f.Method("DestroyInterstitialAD", &AddGoogleAdMob::DestroyInterstitialAD);
}

void AddGoogleAdMob::Awake() {
    AddGoogleAdMob* current = Instance.Get();
    if (current && current != this) {
        // The engine removes components only with their object, so the
        // newcomer switches itself off for good instead.
        standIn_ = true;
        Debug::Log("ad manager: " + GetSceneObject().Path() + " stays idle, " +
                   current->GetSceneObject().Path() + " already serves this scene");
        SetEnabled(false);
        return;
    }
    Instance = this;
    GetScene().System<AdPump>();
}

void AddGoogleAdMob::Start() {
    if (standIn_) return;
    // The callback captures nothing, so it may run even after this manager is gone.
    engine::ads::MobileAds::Initialize(AppID, [](const engine::ads::InitializationStatus& status) {
        Debug::Log("ads initialised: " + status.message);
    });
}

void AddGoogleAdMob::OnDestroy() {
    if (standIn_) return;
    // Every ad handler holds a raw `this` and is wrapped by this gate. It is closed before the
    // slots are emptied, because the rewarded ad's closed handler would otherwise be able to put a
    // new video into a slot already cleared.
    gate_.Close();
    // The ads belong to this scene: nothing of them outlives it.
    if (std::shared_ptr<BannerView> banner = bannerViewAD.Replace(nullptr)) banner->Destroy();
    // Replace empties the slot and gives the ad back, so Destroy runs on a local pointer with the
    // slot's lock already released.
    if (std::shared_ptr<InterstitialAd> interstitial = interstitialAD.Replace(nullptr)) interstitial->Destroy();
    if (std::shared_ptr<RewardedAd> rewarded = rewardedAD.Replace(nullptr)) rewarded->Destroy();
}

// Starts over on every call, even if the current banner is loaded. The slot is empty from the
// first line until the new banner is stored, and a show or hide in between does nothing.
void AddGoogleAdMob::RequestBannerAD() {
    if (std::shared_ptr<BannerView> old = bannerViewAD.Replace(nullptr)) old->Destroy();
    auto banner = std::make_shared<BannerView>(bannerID, engine::ads::AdSize::Banner(), engine::ads::AdPosition::Bottom);
    // All handlers are attached before LoadAd, so no event of the load can come too early to be
    // heard.
    banner->OnAdLoaded().Add(gate_.Wrap<>([this] { HandleAdLoaded(); }));
    banner->OnAdFailedToLoad().Add(
        gate_.Wrap<const std::string&>([this](const std::string& message) { HandleAdFailedToLoad(message); }));
    banner->OnAdOpening().Add(gate_.Wrap<>([this] { HandleAdOpened(); }));
    banner->OnAdClosed().Add(gate_.Wrap<>([this] { HandleAdClosed(); }));
    banner->OnAdLeavingApplication().Add(gate_.Wrap<>([this] { HandleAdLeftApplication(); }));
    (void)bannerViewAD.Replace(banner);
    // Loading comes after the banner is in its slot, so whoever reacts to the loaded event finds
    // this banner there.
    banner->LoadAd(AdRequest::Builder().Build());
}

// Follows the same order as the banner: drop the old ad, attach the handlers, fill the slot, then
// load.
void AddGoogleAdMob::RequestInterstitialAD() {
    if (std::shared_ptr<InterstitialAd> old = interstitialAD.Replace(nullptr)) old->Destroy();
    auto interstitial = std::make_shared<InterstitialAd>(interstitialID);
    interstitial->OnAdLoaded().Add(gate_.Wrap<>([this] { HandleInterstitialLoaded(); }));
    interstitial->OnAdFailedToLoad().Add(
        gate_.Wrap<const std::string&>([this](const std::string& message) { HandleInterstitialFailedToLoad(message); }));
    interstitial->OnAdOpening().Add(gate_.Wrap<>([this] { HandleInterstitialOpened(); }));
    interstitial->OnAdClosed().Add(gate_.Wrap<>([this] { HandleInterstitialClosed(); }));
    interstitial->OnAdLeavingApplication().Add(gate_.Wrap<>([this] { HandleInterstitialLeftApplication(); }));
    (void)interstitialAD.Replace(interstitial);
    interstitial->LoadAd(AdRequest::Builder().Build());
}

// Unlike the other two requests, this one leaves the old video in its slot until the new one is
// loading, and never calls Destroy on it, because it may be running inside that video's own closed
// handler.
void AddGoogleAdMob::RequestRewardedAD() {
    auto rewarded = std::make_shared<RewardedAd>(rewardID);
    // One video pays once, however often and whenever its network reports
    // the reward (twice, or after the close).
    auto paid = std::make_shared<std::atomic<bool>>(false);
    rewarded->OnAdLoaded().Add(gate_.Wrap<>([this] { HandleRewardedAdLoaded(); }));
    rewarded->OnAdFailedToLoad().Add(
        gate_.Wrap<const std::string&>([this](const std::string& message) { HandleRewardedAdFailedToLoad(message); }));
    rewarded->OnAdOpening().Add(gate_.Wrap<>([this] { HandleRewardedAdOpening(); }));
    rewarded->OnAdFailedToShow().Add(
        gate_.Wrap<const std::string&>([this](const std::string& message) { HandleRewardedAdFailedToShow(message); }));
    // The flag is captured by value as a shared pointer, so it outlives this function and belongs
    // to this video alone. The next request makes a fresh one.
    rewarded->OnUserEarnedReward().Add(gate_.Wrap<const Reward&>([this, paid](const Reward& reward) {
        // exchange sets the flag and returns what it held: the first report sees false and pays, a
        // second sees true and stops. Being one atomic step, it lets only one of two simultaneous
        // reports through.
        if (paid->exchange(true)) {
            Debug::Log("rewarded ad: the same video reported its reward again, not paid twice");
            return;
        }
        HandleUserEarnedReward(reward);
    }));
    rewarded->OnAdClosed().Add(gate_.Wrap<>([this] { HandleRewardedAdClosed(); }));
    rewarded->LoadAd(AdRequest::Builder().Build());
    // The previous video is no longer referenced; when this runs from its own
    // closed handler, dropping it here ends it once that handler returns.
    (void)rewardedAD.Replace(std::move(rewarded));
}

// The local pointer keeps the ad alive through Show if the slot changes meanwhile. An ad that is
// missing or still loading is only logged, and no request is made for it.
void AddGoogleAdMob::ShowInterstitialAD() {
    std::shared_ptr<InterstitialAd> interstitial = interstitialAD.Get();
    if (!interstitial || !interstitial->IsLoaded()) {
        Debug::Log("全屏广告还没准备好");
        return;
    }
    interstitial->Show();
}

// Showing leaves the video in its slot; the closed handler is what replaces it with the next one.
void AddGoogleAdMob::ShowRewardedAD() {
    std::shared_ptr<RewardedAd> rewarded = rewardedAD.Get();
    if (!rewarded || !rewarded->IsLoaded()) {
        Debug::Log("奖励广告还没准备好");
        return;
    }
    rewarded->Show();
}

// Has no readiness test, unlike the full-screen ads: the call goes to whatever banner is in the
// slot, and an empty slot is silently ignored.
void AddGoogleAdMob::ShowBannerAD() {
    if (std::shared_ptr<BannerView> banner = bannerViewAD.Get()) banner->Show();
}

void AddGoogleAdMob::HideBannerAD() {
    if (std::shared_ptr<BannerView> banner = bannerViewAD.Get()) banner->Hide();
}

// Uses Get rather than Replace, so the destroyed banner stays in the slot. The next request, or
// OnDestroy, will call Destroy on it a second time.
void AddGoogleAdMob::DestroyBannerAD() {
    if (std::shared_ptr<BannerView> banner = bannerViewAD.Get()) banner->Destroy();
}

// The interstitial also stays in its slot here, until the next request or the end of the scene.
void AddGoogleAdMob::DestroyInterstitialAD() {
    if (std::shared_ptr<InterstitialAd> interstitial = interstitialAD.Get()) interstitial->Destroy();
}

// The banner and interstitial handlers do nothing but log, on whichever thread the network calls
// them.
void AddGoogleAdMob::HandleAdLoaded() { Debug::Log("横幅-广告加载完成"); }

void AddGoogleAdMob::HandleAdFailedToLoad(const std::string& message) { Debug::Log("横幅-广告加载失败： " + message); }

void AddGoogleAdMob::HandleAdOpened() { Debug::Log("横幅-用户点击了广告"); }

void AddGoogleAdMob::HandleAdClosed() { Debug::Log("横幅-用户查看了广告的目标网址并返回应用的时候"); }

void AddGoogleAdMob::HandleAdLeftApplication() { Debug::Log("横幅-用户点击打开其他应用"); }

void AddGoogleAdMob::HandleInterstitialLoaded() { Debug::Log("全屏-广告加载完成"); }

void AddGoogleAdMob::HandleInterstitialFailedToLoad(const std::string& message) {
    Debug::Log("全屏-广告加载失败时: " + message);
}

void AddGoogleAdMob::HandleInterstitialOpened() { Debug::Log("全屏-广告开始展示并铺满设备屏幕时"); }

void AddGoogleAdMob::HandleInterstitialClosed() {
    Debug::Log("全屏-广告用户点按“关闭”图标或使用“返回”按钮关闭插页式广告时被调用");
}

void AddGoogleAdMob::HandleInterstitialLeftApplication() { Debug::Log("全屏-广告用户点击打开其他应用"); }

void AddGoogleAdMob::HandleRewardedAdLoaded() { Debug::Log("奖励-广告加载完成"); }

// Does not request another video. Doing so here would repeat for as long as loads keep failing, so
// after a failure someone has to call RequestRewardedAD again.
void AddGoogleAdMob::HandleRewardedAdFailedToLoad(const std::string& message) {
    Debug::Log("奖励-广告加载失败时被调用: " + message);
}

void AddGoogleAdMob::HandleRewardedAdOpening() { Debug::Log("奖励-广告开始展示并铺满设备屏幕时被调用"); }

void AddGoogleAdMob::HandleRewardedAdFailedToShow(const std::string& message) {
    Debug::Log("奖励-广告显示失败时被调用: " + message);
}

void AddGoogleAdMob::HandleUserEarnedReward(const Reward& reward) {
    Debug::Log("奖励-广告在用户因观看视频而应获得奖励时被调用");
    // Stores rather than adds: if 10 has not been picked up when 5 arrives, 5 remains. An amount
    // such as 0.9 stores 0, the same as no reward.
    rewardNumber.store(RewardAmountOf(reward.amount));
}

// Lines up the next video as soon as this one closes. A reward reported after the close still
// counts, as the old video keeps its own paid flag.
void AddGoogleAdMob::HandleRewardedAdClosed() {
    Debug::Log("奖励-广告在用户点按“关闭”图标或使用“返回”按钮关闭激励视频广告时被调用");
    RequestRewardedAD();
}
