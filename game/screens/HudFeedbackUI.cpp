// The red edge, the low-health pulse and the gold counter's bounce.
#include "game/screens/HudFeedbackUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace {

// Turns events of the battle into short effects on the HUD. PlayerHit, PlayerSinking and
// GoldArrived only set countdowns; LateUpdate runs these down by game time and writes the
// resulting opacity and scale to the widgets. The bar's pulse has no trigger of its own: it
// follows from the slider's share, read afresh each frame.
constexpr float kPi = 3.14159265f;
// How much larger and brighter the bar is at the top of a pulse.
constexpr float kPulseGrowth = 0.12f;
constexpr float kPulseBrightening = 0.45f;

engine::Transform* BarTransform(const engine::Slider* bar) { return bar ? &bar->GetSceneObject().GetTransform() : nullptr; }

}  // namespace

void HudFeedbackUI::DeclareFields(engine::FieldTable<HudFeedbackUI>& f) {
    f.Field("damageEdge", &HudFeedbackUI::damageEdge).Field("goldCounter", &HudFeedbackUI::goldCounter);
    f.Field("playerBar", &HudFeedbackUI::playerBar).Field("edgePeak", &HudFeedbackUI::edgePeak);
    f.Field("edgeSeconds", &HudFeedbackUI::edgeSeconds).Field("sinkingEdgeSeconds", &HudFeedbackUI::sinkingEdgeSeconds);
    f.Field("bounceScale", &HudFeedbackUI::bounceScale);
    f.Field("bounceSeconds", &HudFeedbackUI::bounceSeconds).Field("lowShare", &HudFeedbackUI::lowShare);
    f.Field("pulsesPerSecond", &HudFeedbackUI::pulsesPerSecond);
}

void HudFeedbackUI::Awake() {
    if (!damageEdge || !goldCounter || !playerBar) {
        engine::Debug::Log("hud feedback: the damage edge, gold counter or player bar is not set; that part stays still");
    }
    // Starts the edge clear, whatever opacity the scene gave it.
    if (engine::Image* edge = damageEdge.Get()) edge->color.a = 0;
}

void HudFeedbackUI::PlayerHit() { Edge(1.0f, edgeSeconds); }

void HudFeedbackUI::PlayerSinking() { Edge(1.5f, sinkingEdgeSeconds); }

void HudFeedbackUI::Edge(float strength, float seconds) {
    // A hit while the last one still glows starts it again, never weaker
    // nor shorter.
    const bool glowing = edgeLeft_ > 0;
    // Strength and length are each kept at the larger value. With the default times, a hit landing
    // during a sinking's glow keeps strength 1.5 and 1.4 seconds, not 1.0 and 0.55, and the glow
    // starts over from its full length.
    edgeStrength_ = std::max(strength, glowing ? edgeStrength_ : 0.0f);
    edgeLength_ = std::max(seconds, glowing ? edgeLength_ : 0.0f);
    edgeLeft_ = edgeLength_;
}

void HudFeedbackUI::GoldArrived() { bounceLeft_ = bounceSeconds; }

// The fade follows t to the power 1.5, so it drops quickly at first and then trails off. With the
// default peak, a hit is at 0.7 when it lands and about 0.25 halfway through. A sinking would
// begin at 0.7 * 1.5 = 1.05, hence the cap at 1.
float HudFeedbackUI::EdgeAlpha() const {
    if (edgeLeft_ <= 0 || edgeLength_ <= 0) return 0;
    const float t = edgeLeft_ / edgeLength_;
    return std::min(1.0f, edgePeak * edgeStrength_ * t * std::sqrt(t));
}

float HudFeedbackUI::CounterScale() const {
    if (bounceLeft_ <= 0 || bounceSeconds <= 0) return 1;
    // Up fast, down with a small overshoot below its size.
    const float t = 1.0f - bounceLeft_ / bounceSeconds;
    // With the default scale the counter peaks at 1.35 when t is 0.3 and is back at 1 when t is
    // 0.6. The inner cap then holds this term at zero while settle dips to 0.92 at t = 0.8 and
    // returns to 1 at the end.
    const float up = std::sin(kPi * std::min(1.0f, t / 0.6f));
    const float settle = t > 0.6f ? -0.08f * std::sin(kPi * (t - 0.6f) / 0.4f) : 0.0f;
    return 1.0f + (bounceScale - 1.0f) * up + settle;
}

float HudFeedbackUI::BarPulse() const { return pulse_; }

void HudFeedbackUI::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    edgeLeft_ = std::max(0.0f, edgeLeft_ - dt);
    bounceLeft_ = std::max(0.0f, bounceLeft_ - dt);
    if (engine::Image* edge = damageEdge.Get()) edge->color.a = EdgeAlpha();
    if (engine::SceneObject* counter = goldCounter.Get()) {
        const float s = CounterScale();
        counter->GetTransform().SetLocalScale({s, s, 1});
    }

    engine::Slider* bar = playerBar.Get();
    // A missing bar or an empty range counts as full health, so neither starts a pulse.
    const float share = bar && bar->maxValue() > bar->minValue() ? bar->normalizedValue() : 1.0f;
    // A share of zero is left out, so the bar stops pulsing once the ship has sunk.
    if (share > 0 && share <= lowShare) {
        pulseClock_ += dt;
        // Starts at 0 and, at the default two pulses per second, first reaches 1 after a quarter
        // of a second. The clock is reset outside the low range, so each new spell also begins
        // from rest.
        pulse_ = 0.5f - 0.5f * std::cos(2.0f * kPi * pulsesPerSecond * pulseClock_);
    } else {
        pulseClock_ = 0;
        pulse_ = 0;
    }
    if (engine::Transform* t = BarTransform(bar)) {
        const float s = 1.0f + kPulseGrowth * pulse_;
        // Written at rest too, which brings the bar back to its normal size when the pulse ends.
        t->SetLocalScale({s, s, 1});
    }
    // The bar's colour is set afresh by its ship every frame; the pulse
    // brightens what it set.
    engine::RectTransform* fillRect = bar ? bar->fillRect.Get() : nullptr;
    auto* fill = fillRect ? fillRect->GetSceneObject().GetComponent<engine::Image>() : nullptr;
    if (fill && pulse_ > 0) {
        const float lift = 1.0f + kPulseBrightening * pulse_;
        // The added share is needed because multiplying cannot lift a channel that is zero: at
        // full pulse a pure red (1, 0, 0) becomes (1, 0.25, 0.25).
        fill->color = {std::min(1.0f, fill->color.r * lift), std::min(1.0f, fill->color.g * lift + 0.25f * pulse_),
                       std::min(1.0f, fill->color.b * lift + 0.25f * pulse_), fill->color.a};
    }
}
