// A fresh engine with the ad components, the app's ad ids in its content
// folder and a house-ad network driven by the game clock: every ad event
// arrives at the start of a frame, so the tests replay exactly.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/adsdk/HouseAdNetwork.h"
#include "engine/adsdk/MobileAds.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AddGoogleAdMob.h"
#include "game/ads/AdsComponents.h"
#include "support/EngineFixture.h"

namespace adstest {

using engine::ads::AdKind;
using engine::ads::HouseAdConfig;
using engine::ads::HouseAdNetwork;
using engine::ads::HouseAdScreen;
using engine::ads::RewardOrder;

inline std::string SourceFile(const std::string& rel) {
    std::ifstream in(std::string(BROADSIDE_SOURCE_DIR) + "/" + rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AdsFixture : public testing_support::EngineFixture {
protected:
    static constexpr float kFrame = 0.02f;

    static HouseAdConfig QuickConfig() {
        HouseAdConfig config;
        config.banner.latencySeconds = 0.1;
        config.interstitial.latencySeconds = 0.2;
        config.rewarded.latencySeconds = 0.3;
        config.videoSeconds = 1.0;
        config.rewardAmount = 10.0;
        return config;
    }

    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUiComponents();
        RegisterAdsComponents();
        content.Write("Config/AdIds.xml", SourceFile("content/Config/AdIds.xml"));
        Install(QuickConfig());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::ads::MobileAds::SetNetwork(nullptr);
    }

    void Install(const HouseAdConfig& config) {
        network = HouseAdNetwork::Create(config, engine::ads::AdScheduler::Mode::Pump);
        engine::ads::MobileAds::SetNetwork(network);
    }

    // A scene with `managers` ad managers, on objects "AdManager0", "AdManager1"...
    AddGoogleAdMob& ManagerScene(const std::string& name = "Ads", int managers = 1) {
        std::string body;
        for (int i = 0; i < managers; ++i) body += "<Object name=\"AdManager" + std::to_string(i) + "\"><AddGoogleAdMob/></Object>\n";
        WriteScene(name, body);
        LoadScene(name);
        Frames(1, kFrame);
        return *AddGoogleAdMob::Instance.Get();
    }

    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5) + 1, kFrame); }
    // Long enough for any request of QuickConfig to be answered.
    void Answer() { Seconds(0.4); }

    // The lines the manager logged since line `from` of the test, in
    // order: the ones in the ads' own words, not the SDK's or the network's.
    std::vector<std::string> ManagerLines(std::size_t from = 0) const {
        std::vector<std::string> out;
        const std::vector<std::string> lines = log.Lines();
        for (std::size_t i = from; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            for (const char* prefix : {"横幅-", "全屏-", "奖励-", "全屏广告", "奖励广告"}) {
                if (line.rfind(prefix, 0) == 0) {
                    out.push_back(line);
                    break;
                }
            }
        }
        return out;
    }

    std::shared_ptr<HouseAdNetwork> network;
};

using Lines = std::vector<std::string>;

}  // namespace adstest
