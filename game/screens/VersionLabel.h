// A label that names the game and its version as the build wrote it (the
// same version the ABOUT panel shows), so no screen keeps its own copy.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"

class VersionLabel : public engine::Behaviour {
public:
    // The text before the version.
    std::string prefix = "BROADSIDE  v";

    static void DeclareFields(engine::FieldTable<VersionLabel>& f) { f.Field("prefix", &VersionLabel::prefix); }

    void Awake() override;
};
