// Registers the screens' behaviours so scene files can name them.
#pragma once

void RegisterScreenComponents();
