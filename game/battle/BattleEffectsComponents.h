// Registers the shells, pick-ups, sea tiles, battle camera and hit-point
// bars so scene and template files can name them.
#pragma once

void RegisterBattleEffectsComponents();
