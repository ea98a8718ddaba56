// Forwards an ad object's operations to its network.
#include "engine/adsdk/AdHandle.h"

#include <utility>

#include "engine/adsdk/MobileAds.h"
#include "engine/core/Log.h"

namespace engine::ads {

// Ties one ad's shared state to the network that was current when the ad was made, and passes
// load, show and hide calls on only while the ad is not destroyed. An empty unit id is logged but
// still accepted.
AdHandle::AdHandle(AdKind kind, std::string unitId, AdSize size, AdPosition position)
    : network_(MobileAds::Network()),
      instance_(std::make_shared<AdInstance>(kind, std::move(unitId), size, position)) {
    if (instance_->UnitId().empty()) Debug::Log(std::string(AdKindName(kind)) + " ad created without a unit id");
}

AdHandle::~AdHandle() { Destroy(); }

bool AdHandle::Usable(const char* operation) const {
    if (!instance_->IsDestroyed()) return true;
    Debug::Log(std::string(AdKindName(instance_->Kind())) + " ad " + operation + " after Destroy: ignored");
    return false;
}

void AdHandle::Load(const AdRequest& request) {
    if (Usable("LoadAd")) network_->Load(instance_, request);
}

void AdHandle::Show() {
    if (Usable("Show")) network_->Show(instance_);
}

void AdHandle::Hide() {
    if (Usable("Hide")) network_->Hide(instance_);
}

void AdHandle::Destroy() {
    if (instance_->IsDestroyed()) return;
    // Events stop before the network forgets the ad. A second call, such as the destructor's,
    // returns above.
    instance_->Destroy();
    network_->Forget(instance_);
}

bool AdHandle::IsLoaded() const { return instance_->IsLoaded(); }

}  // namespace engine::ads
