// The --ship option: the battle scene sails the ship the player chose
// ("PlayerPath"); this chooses catalogue ship N for a run that starts in
// the battle (the boot scene clears the choice, as at every launch).
#pragma once

#include <string>

namespace app {

// Stores catalogue ship `index`'s model address as the chosen ship. A
// number the catalogue has no ship for changes nothing and returns false,
// with `error` saying why.
bool ChooseShip(int index, std::string& error);

}  // namespace app
