// Pumps the ad network once a frame.
#include "game/ads/AdPump.h"

#include "engine/adsdk/MobileAds.h"
#include "engine/core/Time.h"

AdPump::AdPump(engine::Scene&) {}

void AdPump::OnFrameStart() { engine::ads::MobileAds::PumpEvents(engine::Time::timeAsDouble()); }
