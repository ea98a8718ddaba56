// The current ad network, shared by the main thread and the network's own.
#include "engine/adsdk/MobileAds.h"

#include <mutex>
#include <utility>

#include "engine/adsdk/HouseAdConfig.h"
#include "engine/adsdk/HouseAdNetwork.h"

namespace engine::ads {
namespace {

// Keeps one process-wide network behind a mutex and creates the house-ad network on first use or
// after a null was set. Callers get their own shared_ptr and use the network once the lock is
// released, so replacing it cannot destroy it in the middle of a call.
struct Current {
    std::mutex mutex;
    std::shared_ptr<AdNetwork> network;
};

Current& State() {
    static Current current;
    return current;
}

}  // namespace

void MobileAds::Initialize(const std::string& appId, std::function<void(const InitializationStatus&)> callback) {
    Network()->Initialize(appId, std::move(callback));
}

std::shared_ptr<AdNetwork> MobileAds::Network() {
    Current& current = State();
    std::lock_guard<std::mutex> lock(current.mutex);
    if (!current.network) current.network = HouseAdNetwork::Create(HouseAdConfig::Load());
    return current.network;
}

std::shared_ptr<HouseAdNetwork> MobileAds::HouseNetwork() {
    return std::dynamic_pointer_cast<HouseAdNetwork>(Network());
}

void MobileAds::PumpEvents(double now) {
    std::shared_ptr<HouseAdNetwork> house = HouseNetwork();
    if (house && house->Mode() == AdScheduler::Mode::Pump) house->Pump(now);
}

void MobileAds::SetNetwork(std::shared_ptr<AdNetwork> network) {
    // Declared before the lock and so destroyed after it: if this held the last reference, the old
    // network's destructor runs with the mutex free.
    std::shared_ptr<AdNetwork> previous;
    Current& current = State();
    std::lock_guard<std::mutex> lock(current.mutex);
    previous = std::move(current.network);
    current.network = std::move(network);
}

}  // namespace engine::ads
