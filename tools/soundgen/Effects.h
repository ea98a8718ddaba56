// The game's sound effects, each a mono one-shot.
#pragma once

#include "tools/soundgen/Track.h"

namespace soundgen {

Track GunFire();         // one naval gun: crack, thump and a far echo
Track GunVolley();       // a broadside of several guns, heavier and longer
Track ShellSplash();     // a shell plunging into the sea
Track ShellHit();        // a shell striking a steel hull
Track Explosion();       // a ship blowing up, with a long rumble
Track GetGold();         // coin pick-up
Track GetLife();         // repair pick-up
Track ClickButton();     // button press
Track OpenTips();        // a tip or dialog opens
Track ShipItemChoose();  // the shop carousel starts to move
Track GetNewShip();      // fanfare for a new ship
Track NewRecord();       // fanfare for a new best score
Track Result();          // stinger for the end of a run without a record

}  // namespace soundgen
