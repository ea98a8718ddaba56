// Keeps every mesh of a ship model tinted like its main mesh, so a model the
// shop dims or lights through its hull dims or lights as a whole.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/render/components/MeshRenderer.h"

class MeshShipMaterialSync : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> targerMeashMaterial;

    static void DeclareFields(engine::FieldTable<MeshShipMaterialSync>& f) {
        f.Field("targerMeashMaterial", &MeshShipMaterialSync::targerMeashMaterial);
    }

    void Update() override;

private:
    bool reportedMissingMain_ = false;
};
