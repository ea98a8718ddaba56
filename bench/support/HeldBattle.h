// What the battle benches share: the engine set up once per process as the
// program sets it up (every game component, a data folder of its own, the
// house ads pumped on the game clock, a first launch's save), and a battle
// held at a number of enemy ships whose player's ship cannot sink.
#pragma once

class PlayerControl;

namespace bench_support {

// Registers once (the data folder named after `bench`), then starts the
// engine afresh with a first launch's save.
void SetUpBattleEngine(const char* bench);
// The player's ship of the active scene, or null.
PlayerControl* HeldPlayer();
// Holds the sea at `ships` enemies: the wave never ends and never caps below
// that, and the player's ship cannot sink, so the load stays put.
void HoldLoad(int ships);

}  // namespace bench_support
