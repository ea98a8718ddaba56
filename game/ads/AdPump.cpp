// Pumps the ad network twice a frame.
#include "game/ads/AdPump.h"

#include "engine/adsdk/MobileAds.h"
#include "engine/core/Time.h"

AdPump::AdPump(engine::Scene&) {}

void AdPump::OnFrameStart() { engine::ads::MobileAds::PumpEvents(engine::Time::timeAsDouble()); }

void AdPump::OnFrameEnd() { engine::ads::MobileAds::PumpEvents(engine::Time::timeAsDouble()); }
