// Registers every component type the game's scenes and templates name:
// the engine's and the game's own.
#pragma once

void RegisterGameComponents();
