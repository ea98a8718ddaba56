// One gameplay tip on the loading screen: its children are the tips, and
// each showing of a loading screen brings the next one, in turn.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"

class LoadingTip : public engine::Behaviour {
public:
    // Which tip is up (its child's index).
    int shownIndex = 0;

    static void DeclareFields(engine::FieldTable<LoadingTip>& f) { f.Field("shownIndex", &LoadingTip::shownIndex); }

    void Awake() override;

private:
    // Loading screens shown since the program started.
    static inline int shownCount_ = 0;
};
