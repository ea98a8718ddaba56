// The built-in ad network. It serves house ads that the game draws itself:
// requests fill or fail after a configured latency, full-screen ads wait for
// the player to close them, a rewarded video pays once its countdown has run
// out. Its events come from its scheduler: its own thread on desktop, Pump
// from the frame loop on the web and in tests.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/adsdk/AdNetwork.h"
#include "engine/adsdk/AdScheduler.h"
#include "engine/adsdk/HouseAdConfig.h"
#include "engine/adsdk/HouseAdPresentation.h"

namespace engine::ads {

class HouseAdNetwork : public AdNetwork, public std::enable_shared_from_this<HouseAdNetwork> {
    struct Key {};

public:
    static std::shared_ptr<HouseAdNetwork> Create(HouseAdConfig config,
                                                  AdScheduler::Mode mode = AdScheduler::DefaultMode());
    HouseAdNetwork(Key, HouseAdConfig config, AdScheduler::Mode mode);

    void Initialize(const std::string& appId,
                    std::function<void(const InitializationStatus&)> callback) override;
    void Load(const std::shared_ptr<AdInstance>& ad, const AdRequest& request) override;
    void Show(const std::shared_ptr<AdInstance>& ad) override;
    void Hide(const std::shared_ptr<AdInstance>& ad) override;
    void Forget(const std::shared_ptr<AdInstance>& ad) override;

    // Web frame loop and tests: runs what has fallen due by `now` seconds.
    int Pump(double now);
    double Now() const;
    std::size_t PendingEvents() const;
    AdScheduler::Mode Mode() const;

    // The overlay. The overlay reads it every frame into a view it keeps,
    // which then allocates nothing once its strings have grown.
    void ReadPresentation(HouseAdPresentation& view) const;
    HouseAdPresentation Presentation() const;
    // The player taps the close button. False when nothing is showing or the
    // video may not be closed yet. A video closed before its countdown ends
    // pays nothing.
    bool CloseShowingAd();
    // The video's countdown runs out now: the reward is earned.
    bool FinishVideo();
    // The player taps the ad itself (it would open its target elsewhere).
    bool ClickShowingAd();
    bool ClickBanner();

    // Test and script hooks. Settings apply to requests made after them.
    HouseAdConfig Config() const;
    void SetConfig(const HouseAdConfig& config);
    void SetFill(AdKind kind, bool fill);
    void SetRewardOrder(RewardOrder order);
    // The player watches the showing video to its end and then closes it.
    bool Watch();
    // The longest a request can take, for scripts that wait for answers.
    double LongestLatency() const;

private:
    struct BannerSlot {
        std::shared_ptr<AdInstance> ad;
        bool visible = true;
    };
    struct FullScreen {
        std::shared_ptr<AdInstance> ad;
        std::uint64_t showId = 0;
        double startedAt = 0.0;
        bool finished = false;
        HouseAdConfig config;
    };
    using Raise = std::function<void(AdInstance&)>;

    void Post(const std::shared_ptr<AdInstance>& ad, Raise raise);
    void ShowBanner(const std::shared_ptr<AdInstance>& ad);
    void ShowFullScreen(const std::shared_ptr<AdInstance>& ad);
    void EndVideo(std::uint64_t showId);
    // Callers hold mutex_.
    BannerSlot* FindBanner(const AdInstance* ad);
    bool FinishVideoLocked(std::uint64_t showId);

    mutable std::mutex mutex_;
    HouseAdConfig config_;
    std::vector<BannerSlot> banners_;
    std::optional<FullScreen> showing_;
    std::uint64_t nextShowId_ = 1;
    // Last, so that it stops before the state its tasks use goes away.
    AdScheduler scheduler_;
};

}  // namespace engine::ads
