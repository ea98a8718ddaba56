// The ads verbs, played against the house-ad network.
#include "app/AdsVerbs.h"

#include <cmath>
#include <memory>

#include "engine/adsdk/HouseAdConfig.h"
#include "engine/adsdk/HouseAdNetwork.h"
#include "engine/adsdk/MobileAds.h"
#include "engine/core/FieldCodec.h"

namespace driver {
namespace {

using engine::ads::AdKind;
using engine::ads::AdScheduler;
using engine::ads::HouseAdNetwork;
using engine::ads::MobileAds;

// Lets a script steer the house ads: what gets filled, what a video pays, and when an ad is
// watched, closed or answered. AddAdsVerbs first makes sure a pumped network is in place, then
// registers one "ads" verb whose first argument picks the action. A bad argument or an action that
// does not apply now becomes a failed StepResult with a message, made here.
StepResult Fail(std::string why) { return {false, std::move(why)}; }

constexpr const char* kUsage =
    "usage: ads fill on|off [banner|interstitial|rewarded] | ads watch | ads close | ads wait | ads reward AMOUNT";

// On an unknown name `kind` is left as it was, and Fill turns the false into an error.
bool KindNamed(const std::string& name, AdKind& kind) {
    for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
        if (name == engine::ads::AdKindName(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

// a[0] is "fill" itself, so two entries mean all kinds and three name a single one.
StepResult Fill(HouseAdNetwork& network, const std::vector<std::string>& a) {
    if (a.size() < 2 || a.size() > 3 || (a[1] != "on" && a[1] != "off")) return Fail(kUsage);
    const bool fill = a[1] == "on";
    if (a.size() == 2) {
        for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) network.SetFill(k, fill);
        return {};
    }
    AdKind kind = AdKind::Banner;
    if (!KindNamed(a[2], kind)) return Fail("ads fill: no ad kind '" + a[2] + "' (banner, interstitial or rewarded)");
    network.SetFill(kind, fill);
    return {};
}

StepResult Reward(HouseAdNetwork& network, const std::vector<std::string>& a) {
    double amount = 0.0;
    if (a.size() != 2 || !engine::codec::ParseDouble(a[1], amount) || amount < 0 ||
        amount > engine::ads::HouseAdConfig::kLargestReward) {
        return Fail(std::string(kUsage) + " (AMOUNT from 0 to 1000000)");
    }
    // Changes a copy of the present settings, so everything but the reward stays as it was.
    engine::ads::HouseAdConfig config = network.Config();
    config.rewardAmount = amount;
    network.SetConfig(config);
    return {};
}

}  // namespace

void AddAdsVerbs(ScriptDriver& d) {
    std::shared_ptr<HouseAdNetwork> house = MobileAds::HouseNetwork();
    // A network already in Pump mode is kept with its settings; any other is replaced by one made
    // from the loaded config.
    if (!house || house->Mode() != AdScheduler::Mode::Pump) {
        MobileAds::SetNetwork(HouseAdNetwork::Create(engine::ads::HouseAdConfig::Load(), AdScheduler::Mode::Pump));
    }
    d.AddVerb("ads", [](ScriptDriver& driver, const std::vector<std::string>& a, std::string_view) {
        // Looked up at each call, since the network may have been changed after the verb was
        // added; the shared pointer keeps it alive while the frames run.
        std::shared_ptr<HouseAdNetwork> network = MobileAds::HouseNetwork();
        if (!network) return Fail("ads: the ads are not served by the house network");
        if (a.empty()) return Fail(kUsage);
        const std::string& verb = a[0];
        if (verb == "fill") return Fill(*network, a);
        if (verb == "reward") return Reward(*network, a);
        // The remaining actions take no arguments, so "ads close now" gets the usage text.
        if (a.size() != 1) return Fail(kUsage);
        if (verb == "watch") {
            if (!network->Watch()) return Fail("ads watch: no rewarded video is showing");
            // One frame lets the game receive what the network just reported before the script's
            // next step.
            driver.RunFrames(1);
            return StepResult{};
        }
        if (verb == "close") {
            if (!network->CloseShowingAd()) return Fail("ads close: nothing is showing that can be closed now");
            driver.RunFrames(1);
            return StepResult{};
        }
        if (verb == "wait") {
            // One frame more than the latency: the answer falls due on the
            // frame clock and is handed over at the start of the next frame.
            const double frames = std::ceil(network->LongestLatency() / driver.FrameTime());
            driver.RunFrames(static_cast<int>(std::min(frames, static_cast<double>(ScriptDriver::kMostFrames))) + 1);
            return StepResult{};
        }
        return Fail(kUsage);
    });
}

}  // namespace driver
