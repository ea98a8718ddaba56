// Registers the battle's behaviours so scene and template files can name them.
#pragma once

void RegisterBattleComponents();
