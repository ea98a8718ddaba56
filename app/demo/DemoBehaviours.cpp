// Demo scene behaviours.
#include "app/demo/DemoBehaviours.h"

#include <cmath>

#include "app/demo/DemoFleet.h"
#include "app/demo/DemoHealthBar.h"
#include "app/demo/DemoShell.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace demo {

// Behaviours for a demo scene: one circles its starting position, one switches an object on and
// off on a timer and one steps a slider. They are registered by name in RegisterDemoComponents.
void DemoMover::Start() {
    centre_ = GetTransform().Position();
    angle_ = startAngle;
    Place();
}

void DemoMover::Update() {
    angle_ += degreesPerSecond * engine::Time::deltaTime();
    Place();
}

void DemoMover::Place() {
    float r = glm::radians(angle_);
    GetTransform().SetPosition(centre_ + engine::Vec3(std::sin(r), 0, std::cos(r)) * radius);
    // Angle 0 lies on the +z side and a positive speed moves towards +x, hence a yaw of 90; a
    // negative speed faces the other way.
    GetTransform().SetEulerAngles({0, angle_ + (degreesPerSecond < 0 ? -90.0f : 90.0f), 0});
}

engine::Routine DemoBlinker::Blink() {
    while (true) {
        co_await engine::WaitForSeconds(interval);
        // The target is fetched anew each round because it may be gone by then; `blinks` counts
        // the round regardless.
        if (engine::SceneObject* t = target.Get()) t->SetActive(!t->ActiveSelf());
        ++blinks;
    }
}

void DemoPanel::OnPress() {
    engine::Slider* s = slider.Get();
    if (!s) return;
    float next = s->value() + step;
    // Wraps to the minimum: from 90 with step 30 and maximum 100, 120 becomes the minimum.
    if (next > s->maxValue()) next = s->minValue();
    s->SetValue(next);
    if (engine::Text* t = label.Get()) t->text = std::to_string(static_cast<int>(s->value())) + "%";
    engine::Debug::Log("demo slider " + std::to_string(static_cast<int>(s->value())));
}

void RegisterDemoComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<DemoMover>("DemoMover");
    r.Register<DemoBlinker>("DemoBlinker");
    r.Register<DemoPanel>("DemoPanel");
    r.Register<DemoShell>("DemoShell");
    r.Register<DemoFleet>("DemoFleet");
    r.Register<DemoHealthBar>("DemoHealthBar");
}

}  // namespace demo
