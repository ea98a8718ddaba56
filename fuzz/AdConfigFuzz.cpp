// The house-ad network's settings file, then a rewarded video and a banner
// played through a network made from what was read.
#include "engine/adsdk/AdRequest.h"
#include "engine/adsdk/BannerView.h"
#include "engine/adsdk/HouseAdConfig.h"
#include "engine/adsdk/HouseAdNetwork.h"
#include "engine/adsdk/MobileAds.h"
#include "engine/adsdk/RewardedAd.h"
#include "fuzz/FuzzSupport.h"

using namespace engine::ads;

// Moves both ads through their lives on one hand-driven clock: load, jump past the slowest answer,
// show the video, jump past its length, close it, and pump once more for what the close set off.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const HouseAdConfig config = HouseAdConfig::Parse(fuzzing::Text(data, size));
    auto network = HouseAdNetwork::Create(config, AdScheduler::Mode::Pump);
    MobileAds::SetNetwork(network);
    {
        // This inner scope destroys both ads before the network is taken away below.
        RewardedAd video("rewarded-unit");
        BannerView banner("banner-unit");
        video.LoadAd(AdRequest::Builder().Build());
        banner.LoadAd(AdRequest::Builder().Build());
        double now = network->LongestLatency() + 1.0;
        network->Pump(now);
        video.Show();
        // `now` advances in place: a latency of 2 and a 30 second video pump at 3, 34 and 35.
        network->Pump(now += config.videoSeconds + 1.0);
        network->Presentation();
        network->CloseShowingAd();
        network->Pump(now + 1.0);
    }
    MobileAds::SetNetwork(nullptr);
    return 0;
}
