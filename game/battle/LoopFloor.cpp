// Sea tile recycling and island layouts.
#include "game/battle/LoopFloor.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

// Keeps one sea tile around the ship by moving it whole grid widths. Start caches the tile's
// transform and the ship, then draws a first layout; it has to run before Update, which uses both.
// Every frame the two positions are compared on x and z, and each jump draws a new layout.
void LoopFloor::Start() {
    m_Transform = &GetTransform();
    initpos = m_Transform->Position();
    targetTransform = GetScene().FindWithTag("Player");
    if (!targetTransform)
        engine::Debug::Log("LoopFloor " + GetSceneObject().Name() +
                           ": no ship tagged \"Player\"; the tile stays where it is");
    RandomIslandPlan();
}

void LoopFloor::Update() { TakeLoopFloor(floorlength); }

// Ignores its argument and reads the fields. With length 100 and 3 tiles the span is 300: a ship
// at x 151 sends a tile from 0 to 300, now 149 ahead, so the opposite test stays false.
void LoopFloor::TakeLoopFloor(float /*length*/) {
    engine::SceneObject* target = targetTransform.Get();
    if (!target) return;
    const engine::Vec3 p = target->GetTransform().Position();
    engine::Vec3 t = m_Transform->Position();
    const float span = floorlength * static_cast<float>(floorNumber);
    const float half = span * 0.5f;
    if (p.x > t.x + half) {
        t.x += span;
        m_Transform->SetPosition(t);
        RandomIslandPlan();
    }
    if (p.x < t.x - half) {
        t.x -= span;
        m_Transform->SetPosition(t);
        RandomIslandPlan();
    }
    if (p.z > t.z + half) {
        t.z += span;
        m_Transform->SetPosition(t);
        RandomIslandPlan();
    }
    if (p.z < t.z - half) {
        t.z -= span;
        m_Transform->SetPosition(t);
        RandomIslandPlan();
    }
}

void LoopFloor::RandomIslandPlan() {
    if (isLandsArray.empty()) {
        engine::Debug::Log("LoopFloor " + GetSceneObject().Name() + ": no island layouts; the tile shows open sea");
        return;
    }
    // Switching all layouts off first leaves at most one showing.
    for (const auto& layout : isLandsArray) {
        if (engine::SceneObject* o = layout.Get()) o->SetActive(false);
    }
    const int pick = engine::Random::Range(0, static_cast<int>(isLandsArray.size()));
    if (engine::SceneObject* o = isLandsArray[static_cast<std::size_t>(pick)].Get()) o->SetActive(true);
}
