// The ad manager, the two test panels and the ad status line.
#include "game/ads/AdsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ads/AdStatusLabel.h"
#include "game/ads/AddGoogleAdMob.h"
#include "game/ads/TemAdMobUI.h"
#include "game/ads/TemPlayServicesUI.h"

void RegisterAdsComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<AddGoogleAdMob>("AddGoogleAdMob");
    registry.Register<TemAdMobUI>("TemAdMobUI");
    registry.Register<TemPlayServicesUI>("TemPlayServicesUI");
    registry.Register<AdStatusLabel>("AdStatusLabel");
}
