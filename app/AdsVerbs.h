// The script driver's ads verbs, for tests and demos of every ad path:
//   ads fill on|off [banner|interstitial|rewarded]   (all three when no kind)
//   ads watch    the showing video runs to its reward and is closed
//   ads close    the showing full-screen ad is closed now (a video early)
//   ads wait     frames until every request made so far has its answer
//   ads reward AMOUNT   what the next videos pay
#pragma once

#include "app/ScriptDriver.h"

namespace driver {

// Also puts the house-ad network on the game clock (events pumped once a
// frame) unless it already is, so a scripted run is the same every time.
// Call before the first frame: ads made earlier keep the network they had.
void AddAdsVerbs(ScriptDriver& d);

}  // namespace driver
