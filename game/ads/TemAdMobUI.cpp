// The ad test panel's buttons and reward counter.
#include "game/ads/TemAdMobUI.h"

#include "engine/core/Log.h"
#include "game/ads/AddGoogleAdMob.h"

// Connects nine buttons to the ad manager's calls and adds up the rewards the manager posts. Start
// attaches the listeners, then requests one ad of each kind. A press runs its handler, which
// fetches the manager through Manager() and does nothing but log when there is none. Rewards come
// back by polling: each Update looks at the manager's rewardNumber, empties it and adds the amount
// to currentNumber.
void TemAdMobUI::DeclareFields(engine::FieldTable<TemAdMobUI>& f) {
    f.Field("bannerButton_Request", &TemAdMobUI::bannerButton_Request);
    f.Field("bannerButton_Show", &TemAdMobUI::bannerButton_Show);
    f.Field("bannerButton_Hide", &TemAdMobUI::bannerButton_Hide);
    f.Field("bannerButton_Destroy", &TemAdMobUI::bannerButton_Destroy);
    f.Field("interstitialButton_Request", &TemAdMobUI::interstitialButton_Request);
    f.Field("interstitialButton_Show", &TemAdMobUI::interstitialButton_Show);
    f.Field("interstitialButton_Destroy", &TemAdMobUI::interstitialButton_Destroy);
    f.Field("rewardButton_Request", &TemAdMobUI::rewardButton_Request);
    f.Field("rewardButton_Show", &TemAdMobUI::rewardButton_Show);
    f.Field("rewardText", &TemAdMobUI::rewardText);
    f.Field("currentNumber", &TemAdMobUI::currentNumber);
}

// Reads Instance on every call instead of keeping the pointer, so a handler works with the manager
// of the moment and must check for null.
AddGoogleAdMob* TemAdMobUI::Manager() const {
    AddGoogleAdMob* manager = AddGoogleAdMob::Instance.Get();
    if (!manager) engine::Debug::Log("ad test panel: no ad manager in this scene");
    return manager;
}

void TemAdMobUI::Start() {
    // Overwrites whatever value the declared field was given, so the sum begins at zero with every
    // Start.
    currentNumber = 0;
    struct Binding {
        engine::Button* button;
        void (TemAdMobUI::*handler)();
        const char* field;
    };
    const Binding bindings[] = {
        {bannerButton_Request.Get(), &TemAdMobUI::BannerRequest, "bannerButton_Request"},
        {bannerButton_Show.Get(), &TemAdMobUI::BannerShow, "bannerButton_Show"},
        {bannerButton_Hide.Get(), &TemAdMobUI::BannerHide, "bannerButton_Hide"},
        {bannerButton_Destroy.Get(), &TemAdMobUI::BannerDestroy, "bannerButton_Destroy"},
        {interstitialButton_Request.Get(), &TemAdMobUI::InterstitialRequest, "interstitialButton_Request"},
        {interstitialButton_Show.Get(), &TemAdMobUI::InterstitialShow, "interstitialButton_Show"},
        {interstitialButton_Destroy.Get(), &TemAdMobUI::InterstitialDestroy, "interstitialButton_Destroy"},
        {rewardButton_Request.Get(), &TemAdMobUI::RewardRequest, "rewardButton_Request"},
        {rewardButton_Show.Get(), &TemAdMobUI::RewardShow, "rewardButton_Show"},
    };
    for (const Binding& binding : bindings) {
        // An unset button loses only its own binding; the log names the field and the loop goes on
        // to the rest.
        if (!binding.button) {
            engine::Debug::Log(std::string("ad test panel: ") + binding.field + " is not set");
            continue;
        }
        // The handler is copied into the listener because the bindings array is gone once Start
        // returns.
        binding.button->onClick.AddListener([this, handler = binding.handler] { (this->*handler)(); });
    }
    if (AddGoogleAdMob* manager = Manager()) {
        manager->RequestBannerAD();
        manager->RequestInterstitialAD();
        manager->RequestRewardedAD();
    }
}

void TemAdMobUI::Update() { RewardNumberShow(); }

// Skips Manager() because this runs every frame and a missing manager would log each time. With
// currentNumber at 10 and 5 waiting, the exchange leaves 0 in the mailbox and the label reads 15.
void TemAdMobUI::RewardNumberShow() {
    AddGoogleAdMob* manager = AddGoogleAdMob::Instance.Get();
    if (!manager || manager->rewardNumber.load() <= 0) return;
    // Taken and cleared in one step, so a reward stored meanwhile is not lost.
    const int reward = manager->rewardNumber.exchange(0);
    // The value may have changed between the load and the exchange, so the amount actually taken
    // is tested again.
    if (reward <= 0) return;
    currentNumber += reward;
    // The sum grows even when no label is set.
    if (engine::Text* text = rewardText.Get()) text->text = std::to_string(currentNumber);
}

void TemAdMobUI::BannerRequest() {
    if (AddGoogleAdMob* m = Manager()) m->RequestBannerAD();
}
void TemAdMobUI::BannerShow() {
    if (AddGoogleAdMob* m = Manager()) m->ShowBannerAD();
}
void TemAdMobUI::BannerHide() {
    if (AddGoogleAdMob* m = Manager()) m->HideBannerAD();
}
void TemAdMobUI::BannerDestroy() {
    if (AddGoogleAdMob* m = Manager()) m->DestroyBannerAD();
}
void TemAdMobUI::InterstitialRequest() {
    if (AddGoogleAdMob* m = Manager()) m->RequestInterstitialAD();
}
void TemAdMobUI::InterstitialShow() {
    if (AddGoogleAdMob* m = Manager()) m->ShowInterstitialAD();
}
void TemAdMobUI::InterstitialDestroy() {
    if (AddGoogleAdMob* m = Manager()) m->DestroyInterstitialAD();
}
void TemAdMobUI::RewardRequest() {
    if (AddGoogleAdMob* m = Manager()) m->RequestRewardedAD();
}
void TemAdMobUI::RewardShow() {
    if (AddGoogleAdMob* m = Manager()) m->ShowRewardedAD();
}
