// Registers the flowing light and the effects test scene's behaviours by name.
#pragma once

void RegisterEffectsComponents();
