// Costs of the ads layer where the game pays them: the overlay's read of
// the ads on screen and the web build's pump, every frame; an event raised
// to the game's handlers (a banner refreshing in a battle); a request served
// by the pumped network; and how soon the network's thread raises an event.
#include <benchmark/benchmark.h>

#include <atomic>
#include <string>

#include "bench/support/AllocationCounter.h"

#include "engine/adsdk/AdEvent.h"
#include "engine/adsdk/BannerView.h"
#include "engine/adsdk/HouseAdNetwork.h"
#include "engine/adsdk/MobileAds.h"
#include "engine/adsdk/RewardedAd.h"

namespace {

using namespace engine::ads;

// Unit ids as long as real ones, so that they do not fit a short string.
constexpr const char* kBannerUnit = "house-banner-unit-0000000000/0000000001";
constexpr const char* kRewardedUnit = "house-rewarded-unit-000000000/0000000002";

std::shared_ptr<HouseAdNetwork> PumpedNetwork() {
    HouseAdConfig config;
    config.banner.latencySeconds = 0.0;
    config.rewarded.latencySeconds = 0.0;
    config.videoSeconds = 1e9;
    auto network = HouseAdNetwork::Create(config, AdScheduler::Mode::Pump);
    MobileAds::SetNetwork(network);
    return network;
}

void ReadPresentation(benchmark::State& state) {
    auto network = PumpedNetwork();
    BannerView banner(kBannerUnit);
    RewardedAd video(kRewardedUnit);
    banner.LoadAd(AdRequest::Builder().Build());
    video.LoadAd(AdRequest::Builder().Build());
    network->Pump(0.0);
    video.Show();
    network->Pump(0.0);
    HouseAdPresentation view;
    network->ReadPresentation(view);
    const long before = static_cast<long>(AllocationCount());
    for (auto _ : state) {
        network->ReadPresentation(view);
        benchmark::DoNotOptimize(view.videoRemaining);
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(static_cast<long>(AllocationCount()) - before) / static_cast<double>(state.iterations()));
    MobileAds::SetNetwork(nullptr);
}
BENCHMARK(ReadPresentation);

void PumpWithNothingDue(benchmark::State& state) {
    auto network = PumpedNetwork();
    double now = 0.0;
    const long before = static_cast<long>(AllocationCount());
    for (auto _ : state) {
        now += 1.0 / 60.0;
        benchmark::DoNotOptimize(network->Pump(now));
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(static_cast<long>(AllocationCount()) - before) / static_cast<double>(state.iterations()));
    MobileAds::SetNetwork(nullptr);
}
BENCHMARK(PumpWithNothingDue);

// Handlers that hold more than a function keeps in place, as the game's do.
void RaiseToHandlers(benchmark::State& state) {
    AdEvent<> loaded;
    int calls = 0;
    const std::string unit = kBannerUnit;
    for (int i = 0; i < 3; ++i) loaded.Add([&calls, unit] { calls += static_cast<int>(unit.size() > 0); });
    const long before = static_cast<long>(AllocationCount());
    for (auto _ : state) loaded.Raise();
    state.counters["allocs/raise"] =
        benchmark::Counter(static_cast<double>(static_cast<long>(AllocationCount()) - before) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(RaiseToHandlers);

void RequestServedByPump(benchmark::State& state) {
    auto network = PumpedNetwork();
    RewardedAd video(kRewardedUnit);
    int loaded = 0;
    video.OnAdLoaded().Add([&] { ++loaded; });
    for (auto _ : state) {
        video.LoadAd(AdRequest::Builder().Build());
        network->Pump(0.0);
    }
    if (loaded != state.iterations()) state.SkipWithError("a request went unanswered");
    MobileAds::SetNetwork(nullptr);
}
BENCHMARK(RequestServedByPump);

// Wall time from a request with no latency until its loaded event has run
// on the network's thread.
void ThreadEventLatency(benchmark::State& state) {
    HouseAdConfig config;
    config.rewarded.latencySeconds = 0.0;
    auto network = HouseAdNetwork::Create(config, AdScheduler::Mode::Thread);
    MobileAds::SetNetwork(network);
    RewardedAd video(kRewardedUnit);
    std::atomic<int> loaded{0};
    video.OnAdLoaded().Add([&] { loaded.fetch_add(1, std::memory_order_release); });
    int expected = 0;
    for (auto _ : state) {
        video.LoadAd(AdRequest::Builder().Build());
        ++expected;
        while (loaded.load(std::memory_order_acquire) < expected) {
        }
    }
    state.SetLabel("request to handler");
    MobileAds::SetNetwork(nullptr);
}
BENCHMARK(ThreadEventLatency)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
