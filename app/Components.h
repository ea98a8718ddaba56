// Registers every component type the program's scenes may name.
#pragma once

namespace app {

void RegisterAllComponents();

}  // namespace app
