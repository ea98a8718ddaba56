// Every sound the game ships, by resource path (under the content folder,
// without the ".wav" extension the files carry):
//   Sounds/Musics/Music_StartBackground      menu loop, stereo
//   Sounds/Musics/Music_GameBackground_00    battle loop, stereo
//   Sounds/Effects/GunFire                   one gun
//   Sounds/Effects/GunVolley                 a broadside
//   Sounds/Effects/ShellSplash               shell into the sea
//   Sounds/Effects/ShellHit                  shell on a hull
//   Sounds/Effects/Explosion                 a ship blowing up
//   Sounds/Effects/GetGold                   gold pick-up
//   Sounds/Effects/GetLife                   repair pick-up
//   Sounds/Effects/ClickButton               button press
//   Sounds/Effects/OpenTips                  tip or dialog opens
//   Sounds/Effects/ShipItemChoose            shop carousel drag
//   Sounds/Effects/GetNewShip                new ship fanfare
//   Sounds/Effects/NewRecord                 new best score fanfare
//   Sounds/Effects/Result                    end of run stinger
#pragma once

#include <span>

#include "tools/soundgen/Track.h"

namespace soundgen {

struct SoundSpec {
    const char* resourcePath;
    Track (*render)();
};

std::span<const SoundSpec> SoundCatalog();

}  // namespace soundgen
