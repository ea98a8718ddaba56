// Serves house ads: timed fills and failures, the full-screen ad on screen,
// the rewarded video's countdown and the order of its reward and close.
#include "engine/adsdk/HouseAdNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine::ads {
namespace {

// Simulates an ad network by turning calls into timed tasks on its own scheduler. Load queues a
// fill or failure, while showing, clicking and closing work under mutex_ and queue events through
// Post, so handlers run from the scheduler, outside that lock. At most one full-screen ad is held
// in showing_, with its own copy of the settings, while banners keep their slots in a list. A
// rewarded video ends through its timer, FinishVideo or Watch, and the configured order decides
// whether its reward is posted then, at close, or both.
void RaiseOpening(AdInstance& ad) { ad.Opening().Raise(); }
void RaiseClosed(AdInstance& ad) { ad.Closed().Raise(); }
void RaiseLeaving(AdInstance& ad) { ad.LeavingApplication().Raise(); }

std::function<void(AdInstance&)> RaiseReward(Reward reward) {
    return [reward](AdInstance& ad) { ad.UserEarnedReward().Raise(reward); };
}

std::function<void(AdInstance&)> RaiseFailedToShow(std::string message) {
    return [message](AdInstance& ad) { ad.FailedToShow().Raise(message); };
}

}  // namespace

// Creation goes through a shared_ptr because ShowFullScreen uses weak_from_this; without such an
// owner the pointer would be empty and the video timer would do nothing.
std::shared_ptr<HouseAdNetwork> HouseAdNetwork::Create(HouseAdConfig config, AdScheduler::Mode mode) {
    return std::make_shared<HouseAdNetwork>(Key{}, std::move(config), mode);
}

HouseAdNetwork::HouseAdNetwork(Key, HouseAdConfig config, AdScheduler::Mode mode)
    : config_(std::move(config)), scheduler_(mode) {}

void HouseAdNetwork::Initialize(const std::string& appId,
                                std::function<void(const InitializationStatus&)> callback) {
    InitializationStatus status;
    if (appId.empty()) {
        status.message = "no app id given";
        Debug::Log("house ads: initialised without an app id");
    } else {
        status.ready = true;
        status.message = "house ads ready for " + appId;
    }
    if (!callback) return;
    scheduler_.After(0.0, [callback = std::move(callback), status] { callback(status); });
}

void HouseAdNetwork::Load(const std::shared_ptr<AdInstance>& ad, const AdRequest&) {
    if (!ad || ad->IsDestroyed()) return;
    std::uint64_t ticket = ad->BeginLoad();
    HouseAdKindConfig kind;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A copy taken now, so a later SetFill or SetConfig leaves this pending load unchanged.
        kind = config_.For(ad->Kind());
        // A new banner starts visible; one already listed keeps its slot, so reloading a hidden
        // banner leaves it hidden.
        if (ad->Kind() == AdKind::Banner && !FindBanner(ad.get())) banners_.push_back(BannerSlot{ad, true});
    }
    scheduler_.After(kind.latencySeconds, [ad, ticket, kind] {
        ad->DeliverLoadResult(ticket, kind.fill, kind.failureMessage);
    });
}

void HouseAdNetwork::Show(const std::shared_ptr<AdInstance>& ad) {
    if (!ad || ad->IsDestroyed()) return;
    if (ad->Kind() == AdKind::Banner) {
        ShowBanner(ad);
    } else {
        ShowFullScreen(ad);
    }
}

// Needs no loaded ad: the slot only records the wish, and ReadPresentation passes over banners
// until they are loaded.
void HouseAdNetwork::ShowBanner(const std::shared_ptr<AdInstance>& ad) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (BannerSlot* slot = FindBanner(ad.get())) {
        slot->visible = true;
    } else {
        banners_.push_back(BannerSlot{ad, true});
    }
}

void HouseAdNetwork::ShowFullScreen(const std::shared_ptr<AdInstance>& ad) {
    std::lock_guard<std::mutex> lock(mutex_);
    const bool rewarded = ad->Kind() == AdKind::Rewarded;
    // Checked before TakeForShow, so an ad turned away here keeps its load and can be shown later.
    if (showing_) {
        Debug::Log(std::string("house ads: ") + AdKindName(ad->Kind()) + " ad not shown, another ad is showing");
        if (rewarded) Post(ad, RaiseFailedToShow("Another ad is already showing"));
        return;
    }
    if (!ad->TakeForShow()) {
        Debug::Log(std::string("house ads: ") + AdKindName(ad->Kind()) + " ad is not loaded, nothing shown");
        return;
    }
    // The load is already used up at this point, so a failed show needs a new load.
    if (rewarded && config_.failToShow) {
        Post(ad, RaiseFailedToShow(config_.showFailureMessage));
        return;
    }
    // Numbers each show so that a timer from a closed video cannot finish a later one: timer 3
    // finds show 4 and does nothing.
    const std::uint64_t showId = nextShowId_++;
    showing_ = FullScreen{ad, showId, scheduler_.Now(), false, config_};
    Post(ad, RaiseOpening);
    if (rewarded) {
        // A weak pointer, since a strong one in the queue would keep the network alive, and the
        // scheduler with it, until the video's end.
        std::weak_ptr<HouseAdNetwork> self = weak_from_this();
        scheduler_.After(config_.videoSeconds, [self, showId] {
            if (std::shared_ptr<HouseAdNetwork> network = self.lock()) network->EndVideo(showId);
        });
    }
}

void HouseAdNetwork::Hide(const std::shared_ptr<AdInstance>& ad) {
    if (!ad) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (BannerSlot* slot = FindBanner(ad.get())) slot->visible = false;
}

void HouseAdNetwork::Forget(const std::shared_ptr<AdInstance>& ad) {
    std::lock_guard<std::mutex> lock(mutex_);
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(),
                                  [&](const BannerSlot& slot) { return slot.ad == ad; }),
                   banners_.end());
    // A video timer may still be queued; with no show left, FinishVideoLocked ignores it.
    if (showing_ && showing_->ad == ad) showing_.reset();
}

int HouseAdNetwork::Pump(double now) { return scheduler_.Pump(now); }

double HouseAdNetwork::Now() const { return scheduler_.Now(); }

std::size_t HouseAdNetwork::PendingEvents() const { return scheduler_.Pending(); }

AdScheduler::Mode HouseAdNetwork::Mode() const { return scheduler_.GetMode(); }

HouseAdPresentation HouseAdNetwork::Presentation() const {
    HouseAdPresentation view;
    ReadPresentation(view);
    return view;
}

// Overwrites the caller's view in place, so its strings can reuse their storage from one read to
// the next. The banner's size and position are not reset and mean something only when
// bannerVisible is true.
void HouseAdNetwork::ReadPresentation(HouseAdPresentation& view) const {
    std::lock_guard<std::mutex> lock(mutex_);
    view.bannerVisible = false;
    view.bannerUnitId.clear();
    view.fullScreen = HouseAdScreen::None;
    view.fullScreenUnitId.clear();
    view.videoSeconds = 0.0;
    view.videoRemaining = 0.0;
    view.videoFinished = false;
    view.closeButtonShown = false;
    view.reward.type.clear();
    view.reward.amount = 0.0;
    // Searches from the newest slot, so with several usable banners the last one added is
    // reported.
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
        if (!it->visible || !it->ad->IsLoaded()) continue;
        view.bannerVisible = true;
        view.bannerUnitId.assign(it->ad->UnitId());
        view.bannerSize = it->ad->Size();
        view.bannerPosition = it->ad->Position();
        break;
    }
    if (!showing_) return;
    view.fullScreenUnitId.assign(showing_->ad->UnitId());
    if (showing_->ad->Kind() == AdKind::Interstitial) {
        view.fullScreen = HouseAdScreen::Interstitial;
        view.closeButtonShown = true;
        return;
    }
    const HouseAdConfig& config = showing_->config;
    view.fullScreen = HouseAdScreen::RewardedVideo;
    view.videoSeconds = config.videoSeconds;
    view.videoFinished = showing_->finished;
    // A 5 second video started at 12.0 has 5 - (14.5 - 12.0) = 2.5 seconds left at 14.5. The max
    // keeps the figure from going negative between the countdown's end and the timer's task.
    view.videoRemaining =
        showing_->finished ? 0.0 : std::max(0.0, config.videoSeconds - (scheduler_.Now() - showing_->startedAt));
    view.closeButtonShown = showing_->finished || config.canCloseEarly;
    view.reward.type.assign(config.rewardType);
    view.reward.amount = config.rewardAmount;
}

bool HouseAdNetwork::CloseShowingAd() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!showing_) return false;
    const FullScreen closing = *showing_;
    const bool rewarded = closing.ad->Kind() == AdKind::Rewarded;
    if (rewarded && !closing.finished && !closing.config.canCloseEarly) {
        Debug::Log("house ads: the video cannot be closed before its countdown ends");
        return false;
    }
    showing_.reset();
    if (!rewarded || !closing.finished) {
        Post(closing.ad, RaiseClosed);
        return true;
    }
    const Reward reward{closing.config.rewardType, closing.config.rewardAmount};
    // FinishVideoLocked has already posted the reward for BeforeClose and Duplicated. With 10
    // coins, BeforeClose therefore pays 10 in all, Duplicated posts a second event for 20, and
    // AfterClose pays its only 10 here.
    switch (closing.config.rewardOrder) {
        case RewardOrder::BeforeClose:
            Post(closing.ad, RaiseClosed);
            break;
        case RewardOrder::Duplicated:
            Post(closing.ad, RaiseReward(reward));
            Post(closing.ad, RaiseClosed);
            break;
        case RewardOrder::AfterClose:
            // The reward belongs to a video already watched: it still reaches
            // the handlers when the closed handler drops its ad for the next.
            Post(closing.ad, [reward](AdInstance& ad) {
                const auto payees = ad.UserEarnedReward().Handlers();
                ad.Closed().Raise();
                for (const auto& pay : payees) pay(reward);
            });
            break;
    }
    return true;
}

bool HouseAdNetwork::FinishVideo() {
    std::lock_guard<std::mutex> lock(mutex_);
    return showing_ && FinishVideoLocked(showing_->showId);
}

void HouseAdNetwork::EndVideo(std::uint64_t showId) {
    std::lock_guard<std::mutex> lock(mutex_);
    FinishVideoLocked(showId);
}

// The caller holds mutex_. Whichever of the timer and a manual finish comes first sets finished;
// the other gets false, so the reward is not posted again here.
bool HouseAdNetwork::FinishVideoLocked(std::uint64_t showId) {
    if (!showing_ || showing_->showId != showId || showing_->finished) return false;
    if (showing_->ad->Kind() != AdKind::Rewarded) return false;
    showing_->finished = true;
    const HouseAdConfig& config = showing_->config;
    if (config.rewardOrder != RewardOrder::AfterClose) {
        Post(showing_->ad, RaiseReward(Reward{config.rewardType, config.rewardAmount}));
    }
    return true;
}

bool HouseAdNetwork::ClickShowingAd() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!showing_ || showing_->ad->Kind() != AdKind::Interstitial) return false;
    Post(showing_->ad, RaiseLeaving);
    return true;
}

bool HouseAdNetwork::ClickBanner() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
        if (!it->visible || !it->ad->IsLoaded()) continue;
        // Queue order keeps these three events in sequence, and they go to the same banner
        // ReadPresentation reports.
        Post(it->ad, RaiseOpening);
        Post(it->ad, RaiseLeaving);
        Post(it->ad, RaiseClosed);
        return true;
    }
    return false;
}

HouseAdConfig HouseAdNetwork::Config() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return config_;
}

void HouseAdNetwork::SetConfig(const HouseAdConfig& config) {
    std::lock_guard<std::mutex> lock(mutex_);
    config_ = config;
}

void HouseAdNetwork::SetFill(AdKind kind, bool fill) {
    std::lock_guard<std::mutex> lock(mutex_);
    config_.For(kind).fill = fill;
}

void HouseAdNetwork::SetRewardOrder(RewardOrder order) {
    std::lock_guard<std::mutex> lock(mutex_);
    config_.rewardOrder = order;
}

bool HouseAdNetwork::Watch() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!showing_ || showing_->ad->Kind() != AdKind::Rewarded) return false;
        // A false result, from a video already finished, is ignored. The scope ends here because
        // CloseShowingAd locks mutex_ itself, and a std::mutex cannot be locked twice by one
        // thread.
        FinishVideoLocked(showing_->showId);
    }
    return CloseShowingAd();
}

double HouseAdNetwork::LongestLatency() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::max({config_.banner.latencySeconds, config_.interstitial.latencySeconds,
                     config_.rewarded.latencySeconds});
}

void HouseAdNetwork::Post(const std::shared_ptr<AdInstance>& ad, Raise raise) {
    // Queued, not raised directly, because callers hold mutex_ and a handler that calls Show or
    // Load would lock it again. Deliver drops the event if the ad is destroyed by then.
    scheduler_.After(0.0, [ad, raise = std::move(raise)] { ad->Deliver(raise); });
}

// Call with mutex_ held and drop the pointer before releasing it, since it points into banners_.
HouseAdNetwork::BannerSlot* HouseAdNetwork::FindBanner(const AdInstance* ad) {
    for (BannerSlot& slot : banners_) {
        if (slot.ad.get() == ad) return &slot;
    }
    return nullptr;
}

}  // namespace engine::ads
