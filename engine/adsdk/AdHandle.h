// What the three ad objects have in common: their shared AdInstance, the
// network they were created on, and the rule that a destroyed ad (or one
// dropped by its owner) raises no more events.
#pragma once

#include <memory>
#include <string>

#include "engine/adsdk/AdInstance.h"
#include "engine/adsdk/AdNetwork.h"
#include "engine/adsdk/AdRequest.h"

namespace engine::ads {

class AdHandle {
public:
    AdHandle(AdKind kind, std::string unitId, AdSize size, AdPosition position);
    ~AdHandle();
    AdHandle(const AdHandle&) = delete;
    AdHandle& operator=(const AdHandle&) = delete;

    void Load(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool IsLoaded() const;
    AdInstance& Instance() { return *instance_; }

private:
    // False (and a log line) once the ad has been destroyed.
    bool Usable(const char* operation) const;

    std::shared_ptr<AdNetwork> network_;
    std::shared_ptr<AdInstance> instance_;
};

}  // namespace engine::ads
