// Render component registration.
#include "engine/render/components/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/FloatOnSea.h"
#include "engine/render/components/MeshGroup.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/TrailRenderer.h"

namespace engine {

// Ties six component types to the string names under which the shared registry knows them. It
// fills the registry singleton, so it has to run before anything looks one of these names up
// there.
void RegisterRenderComponents() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    r.Register<Camera>("Camera");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<MeshGroup>("MeshGroup");
    r.Register<FloatOnSea>("FloatOnSea");
    r.Register<ParticleSystem>("ParticleSystem");
    r.Register<TrailRenderer>("TrailRenderer");
}

}  // namespace engine
