// The first battle's hint: until the player first steers, a card above the
// stick says how the battle is played and a halo rings the stick. It
// goes away at the first steer and never shows again (kept in the
// preference store), but shows again in the next battle if never steered.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class FirstRunHint : public engine::Behaviour {
public:
    static constexpr const char* ShownKey = "FirstRunHintDone";
    // Stick deflection that counts as steering (0..1).
    static constexpr float SteerThreshold = 0.3f;

    engine::Ref<engine::SceneObject> hint;
    // Behind the stick, ringing it.
    engine::Ref<engine::SceneObject> halo;
    bool isShowing = false;

    static void DeclareFields(engine::FieldTable<FirstRunHint>& f) {
        f.Field("hint", &FirstRunHint::hint).Field("halo", &FirstRunHint::halo).Field("isShowing", &FirstRunHint::isShowing);
    }

    // At creation, so the battle's first picture already has it or not.
    void Awake() override;
    void Update() override;

private:
    void Show(bool shown);
};
