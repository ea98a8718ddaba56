// Registers the cameras, renderers and effects scene files may name.
#pragma once

namespace engine {

void RegisterRenderComponents();

}  // namespace engine
