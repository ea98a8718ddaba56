// Registers the UI component types with the component registry.
#pragma once

namespace engine {

void RegisterUiComponents();

}  // namespace engine
