// The HUD's answers to what happens to the player: a red glow round the
// screen's edge for a moment when the ship is hit (stronger as it goes
// down), the hit-point bar pulsing while the ship is nearly sunk, and the
// gold counter bouncing as gold arrives. It runs on the game clock, so a
// paused battle holds it still; it only shows, it changes nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

class HudFeedbackUI : public engine::Behaviour {
public:
    engine::Ref<engine::Image> damageEdge;
    engine::Ref<engine::SceneObject> goldCounter;
    engine::Ref<engine::Slider> playerBar;
    // The edge: its opacity as a hit lands and how long it takes to fade.
    float edgePeak = 0.7f;
    float edgeSeconds = 0.55f;
    // The sinking's glow is stronger and lasts while the wreck goes down.
    float sinkingEdgeSeconds = 1.4f;
    // The counter's bounce: its largest size and how long it takes.
    float bounceScale = 1.35f;
    float bounceSeconds = 0.32f;
    // The bar pulses at or below this share of the ship's hit points.
    float lowShare = 0.3f;
    float pulsesPerSecond = 2.0f;

    static void DeclareFields(engine::FieldTable<HudFeedbackUI>& f);

    void Awake() override;
    void LateUpdate() override;

    void PlayerHit();
    void PlayerSinking();
    void GoldArrived();

    // How strong each is now (0 when at rest), for whoever draws or checks.
    float EdgeAlpha() const;
    float CounterScale() const;
    float BarPulse() const;

private:
    void Edge(float strength, float seconds);

    float edgeStrength_ = 0;
    float edgeLeft_ = 0;
    float edgeLength_ = 0;
    float bounceLeft_ = 0;
    float pulseClock_ = 0;
    float pulse_ = 0;
};
