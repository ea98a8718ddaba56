// The colour copy from the main mesh to the rest of the model.
#include "game/effects/MeshShipMaterialSync.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

// Reads the main renderer's colour on each update and sets it on the listed targets. Without a
// main renderer it logs once, not every update, and tries again next time.
void MeshShipMaterialSync::Update() {
    engine::MeshRenderer* main = GetSceneObject().GetComponent<engine::MeshRenderer>();
    if (!main) {
        if (!reportedMissingMain_) {
            engine::Debug::Log("MeshShipMaterialSync on " + GetSceneObject().Path() +
                               " has no mesh renderer of its own; the model keeps its colours");
            reportedMissingMain_ = true;
        }
        return;
    }
    const engine::Color c = main->CurrentColor();
    for (const engine::Ref<engine::MeshRenderer>& target : targerMeashMaterial) {
        // A reference that yields no renderer is skipped; the others still get the colour.
        if (engine::MeshRenderer* r = target.Get()) r->SetColor(c);
    }
}
