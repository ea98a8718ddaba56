// What the SDK's ad objects ask of the network that serves them. A network
// answers asynchronously by delivering events on the ad's AdInstance.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/adsdk/AdInstance.h"
#include "engine/adsdk/AdRequest.h"
#include "engine/adsdk/AdTypes.h"

namespace engine::ads {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void Initialize(const std::string& appId,
                            std::function<void(const InitializationStatus&)> callback) = 0;
    // Starts loading; a later load of the same ad supersedes this one.
    virtual void Load(const std::shared_ptr<AdInstance>& ad, const AdRequest& request) = 0;
    // Banners: put on screen (once loaded). Full-screen ads: present now.
    virtual void Show(const std::shared_ptr<AdInstance>& ad) = 0;
    // Banners only: take off screen, keep loaded.
    virtual void Hide(const std::shared_ptr<AdInstance>& ad) = 0;
    // The ad was destroyed: forget it, and take it off screen.
    virtual void Forget(const std::shared_ptr<AdInstance>& ad) = 0;
};

}  // namespace engine::ads
