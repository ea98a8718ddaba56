// Test helpers: a house-ad network in pumped mode installed as the SDK's
// network, and a recorder that writes every event of an ad as a line.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/adsdk/BannerView.h"
#include "engine/adsdk/HouseAdNetwork.h"
#include "engine/adsdk/InterstitialAd.h"
#include "engine/adsdk/MobileAds.h"
#include "engine/adsdk/RewardedAd.h"

namespace adtest {

using namespace engine::ads;

// Handlers added by Watch hold a pointer to the recorder, so it must outlive every event the
// watched ads can still raise. The mutex lets events arrive on another thread while the test
// reads.
class AdRecorder {
public:
    // Line and thread id are pushed under one lock, so entry i of Threads() is the thread that
    // delivered entry i of Lines().
    void Note(std::string line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(std::move(line));
        threads_.push_back(std::this_thread::get_id());
    }
    // Returns a copy, which stays valid while more events are being noted.
    std::vector<std::string> Lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    std::vector<std::thread::id> Threads() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return threads_;
    }

    // Adds handlers without removing earlier ones: watching the same ad twice would write each
    // event twice.
    void Watch(BannerView& ad) {
        ad.OnAdLoaded().Add([this] { Note("loaded"); });
        ad.OnAdFailedToLoad().Add([this](const std::string& m) { Note("failed: " + m); });
        ad.OnAdOpening().Add([this] { Note("opening"); });
        ad.OnAdClosed().Add([this] { Note("closed"); });
        ad.OnAdLeavingApplication().Add([this] { Note("leaving"); });
    }
    void Watch(InterstitialAd& ad) {
        ad.OnAdLoaded().Add([this] { Note("loaded"); });
        ad.OnAdFailedToLoad().Add([this](const std::string& m) { Note("failed: " + m); });
        ad.OnAdOpening().Add([this] { Note("opening"); });
        ad.OnAdClosed().Add([this] { Note("closed"); });
        ad.OnAdLeavingApplication().Add([this] { Note("leaving"); });
    }
    void Watch(RewardedAd& ad) {
        ad.OnAdLoaded().Add([this] { Note("loaded"); });
        ad.OnAdFailedToLoad().Add([this](const std::string& m) { Note("failed: " + m); });
        ad.OnAdOpening().Add([this] { Note("opening"); });
        ad.OnAdFailedToShow().Add([this](const std::string& m) { Note("show failed: " + m); });
        // The line carries only the type and the amount goes to rewardAmounts, so 2.9 coins give
        // "reward coins" and tests can compare the amount as a double.
        ad.OnUserEarnedReward().Add([this](const Reward& r) {
            rewardAmounts.push_back(r.amount);
            Note("reward " + r.type);
        });
        ad.OnAdClosed().Add([this] { Note("closed"); });
    }

    // Written by the reward handler only; read once events have stopped.
    std::vector<double> rewardAmounts;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<std::thread::id> threads_;
};

// A house-ad network driven by the test's clock.
class PumpedNetwork : public ::testing::Test {
protected:
    // Tests spell out times that rest on these numbers, such as Advance(0.5) for a banner or 5.0
    // for the end of a video. Changing one means changing those tests too.
    static HouseAdConfig QuickConfig() {
        HouseAdConfig config;
        config.banner.latencySeconds = 0.5;
        config.interstitial.latencySeconds = 1.0;
        config.rewarded.latencySeconds = 1.5;
        config.videoSeconds = 5.0;
        return config;
    }

    void SetUp() override { Install(QuickConfig()); }
    // Runs after the test body, when the ads local to it are already gone.
    void TearDown() override { MobileAds::SetNetwork(nullptr); }

    void Install(const HouseAdConfig& config) {
        // May be called again within a test. The clock restarts with each new network, and
        // settings made on the previous one do not carry over.
        network_ = HouseAdNetwork::Create(config, AdScheduler::Mode::Pump);
        MobileAds::SetNetwork(network_);
        now_ = 0.0;
    }
    // Moves the fake clock on and delivers what fell due.
    void Advance(double seconds) {
        // Pump takes the absolute time, not the step: two calls of Advance(0.3) pump 0.3 and then
        // 0.6. Advance(0.0) moves no time and only delivers what is already due.
        now_ += seconds;
        network_->Pump(now_);
    }
    template <typename Ad>
    void LoadNow(Ad& ad) {
        // Waits for the slowest kind, so one helper serves every ad. The clock moves on by that
        // much for everything else that is running too.
        ad.LoadAd(AdRequest::Builder().Build());
        Advance(network_->LongestLatency());
    }

    std::shared_ptr<HouseAdNetwork> network_;
    double now_ = 0.0;
    AdRecorder events_;
};

using Lines = std::vector<std::string>;

}  // namespace adtest
