// A short line on a screen that shows for a few seconds and goes again,
// such as where a shared picture went.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class TimedNote : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    float seconds = 4;

    static void DeclareFields(engine::FieldTable<TimedNote>& f) {
        f.Field("label", &TimedNote::label).Field("seconds", &TimedNote::seconds);
    }

    // Shows `text` for `seconds` from now, in place of a line still shown.
    void Show(const std::string& text);

private:
    engine::Routine HideLater();

    engine::RoutineHandle hide_;
};
