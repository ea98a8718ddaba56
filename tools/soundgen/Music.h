// The game's two music loops.
#pragma once

#include "tools/soundgen/Track.h"

namespace soundgen {

// Menu: a calm sea-song in 6/8 (harp, concertina, flute, pad, soft bass,
// frame drum and waves); 32 s, loops seamlessly.
Track MenuMusic();
// Battle: a driving 140 bpm E-minor march (war drums, kit, saw bass, string
// ostinato, brass); 20 bars, about 34 s, loops seamlessly.
Track BattleMusic();

}  // namespace soundgen
