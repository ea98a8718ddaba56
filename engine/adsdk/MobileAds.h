// The entry point of the ads SDK: initialisation and the network that every
// ad object created afterwards is served by (the house-ad network from the
// content's config unless the engine or a test sets another).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/adsdk/AdNetwork.h"
#include "engine/adsdk/AdTypes.h"

namespace engine::ads {

class HouseAdNetwork;

class MobileAds {
public:
    // The callback comes from the network, possibly on its own thread.
    static void Initialize(const std::string& appId,
                           std::function<void(const InitializationStatus&)> callback = {});

    static std::shared_ptr<AdNetwork> Network();
    // The current network when it is the house-ad network (the overlay and
    // the script driver use it); null otherwise.
    static std::shared_ptr<HouseAdNetwork> HouseNetwork();
    // Ads already created keep their network. Null goes back to the default.
    static void SetNetwork(std::shared_ptr<AdNetwork> network);
    // Called once a frame by the frame loop: where the network has no thread
    // of its own (the web, the headless runner) its events are raised here,
    // on the main thread. Does nothing for a threaded network.
    static void PumpEvents(double now);
};

}  // namespace engine::ads
