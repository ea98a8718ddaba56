// Registers the battle HUD's behaviours so scene and template files can name them.
#pragma once

void RegisterHudComponents();
