// Registers the ships, the stick and the battle's set-up and spawner so
// scene and template files can name them.
#pragma once

void RegisterShipComponents();
