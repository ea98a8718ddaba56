// Registers the shells, pick-ups, sea tiles, battle camera, hit-point bars
// and the music and sound controller so scene and template files can name them.
#pragma once

void RegisterBattleEffectsComponents();
