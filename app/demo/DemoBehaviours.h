// The demo scene's behaviours: something that moves, a routine that
// blinks, and a button that feeds a slider. They exercise the engine on
// its own, without the game.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace demo {

// Sails in a circle around its start point, bow first either way round.
class DemoMover : public engine::Behaviour {
public:
    float radius = 5;
    float degreesPerSecond = 45;  // below zero: clockwise seen from above
    float startAngle = 0;         // where on the circle it starts, degrees
    static void DeclareFields(engine::FieldTable<DemoMover>& f) {
        f.Field("radius", &DemoMover::radius).Field("degreesPerSecond", &DemoMover::degreesPerSecond);
        f.Field("startAngle", &DemoMover::startAngle);
    }
    void Start() override;
    void Update() override;

private:
    void Place();
    engine::Vec3 centre_{0, 0, 0};
    float angle_ = 0;
};

// Switches its target on and off every `interval` seconds, from a routine.
class DemoBlinker : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> target;
    float interval = 0.5f;
    int blinks = 0;
    static void DeclareFields(engine::FieldTable<DemoBlinker>& f) {
        f.Field("target", &DemoBlinker::target).Field("interval", &DemoBlinker::interval).Field("blinks", &DemoBlinker::blinks);
    }
    void Start() override { StartRoutine(Blink()); }

private:
    engine::Routine Blink();
};

// Each press of its button moves the slider on by a step and shows it.
class DemoPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> label;
    float step = 10;
    static void DeclareFields(engine::FieldTable<DemoPanel>& f) {
        f.Field("slider", &DemoPanel::slider).Field("label", &DemoPanel::label).Field("step", &DemoPanel::step);
        f.Method("OnPress", &DemoPanel::OnPress);
    }
    void OnPress();
};

void RegisterDemoComponents();

}  // namespace demo
