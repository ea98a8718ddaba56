// The harbour's ABOUT panel: the game's version and the libraries this
// build ships with, each with its version, what it is for, its licence and
// copyright; the full licence texts ship beside it in the game's content.
// Its close button (or the back button) puts it away.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class AboutPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> versionText;
    // Where the library rows go, one under the other from the top.
    engine::Ref<engine::SceneObject> rows;
    // The template of one row: children Name and Notice with a text each.
    std::string rowTemplate;
    float rowHeight = 84;
    engine::Ref<engine::Button> closeButton;

    static void DeclareFields(engine::FieldTable<AboutPanel>& f);

    void Awake() override;
    void Close();
};
