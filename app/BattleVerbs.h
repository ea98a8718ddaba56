// The script driver's battle verbs, for pictures and tests of a fight's
// moments without waiting for the dice:
//   hit player DAMAGE   the player's ship takes an enemy shell's hit
//   hit enemy DAMAGE    the afloat enemy nearest the player takes one of the
//                       player's shells on its near side
#pragma once

#include "app/ScriptDriver.h"

namespace driver {

void AddBattleVerbs(ScriptDriver& d);

}  // namespace driver
