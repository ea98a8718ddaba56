// Test-scene tile recycling and its wire box.
#include "game/effects/TemFloor.h"

#include "engine/core/Log.h"
#include "engine/render/components/Gizmos.h"

// Start caches the tile's transform, and each Update compares its position with the target's on x
// and z separately, leaving the height alone. Until Start has run the cached pointer is null and
// LoopFloor moves nothing.
void TemFloor::Start() {
    m_Transform = &GetTransform();
    initpos = m_Transform->Position();
}

void TemFloor::Update() { LoopFloor(floorlength); }

void TemFloor::LoopFloor(float length) {
    engine::SceneObject* target = targetTransform.Get();
    if (!target) {
        if (!reportedNoTarget_) engine::Debug::Log("TemFloor " + GetSceneObject().Name() + ": no targetTransform set; the tile stays where it is");
        reportedNoTarget_ = true;
        return;
    }
    if (!m_Transform) return;
    const engine::Vec3 p = target->GetTransform().Position();
    engine::Vec3 t = m_Transform->Position();
    // With tiles 100 long and 3 to a row, span is 300 and half is 150: a tile at x 0 moves to 300
    // once its target passes 150. Each direction moves one span per call, so a target much further
    // off is caught up over several frames.
    const float span = length * static_cast<float>(floorNumber);
    const float half = span * 0.5f;
    if (p.x > t.x + half) {
        t.x += span;
        m_Transform->SetPosition(t);
    }
    if (p.x < t.x - half) {
        t.x -= span;
        m_Transform->SetPosition(t);
    }
    if (p.z > t.z + half) {
        t.z += span;
        m_Transform->SetPosition(t);
    }
    if (p.z < t.z - half) {
        t.z -= span;
        m_Transform->SetPosition(t);
    }
}

void TemFloor::OnDrawGizmos() {
    engine::Gizmos::color = {1, 0, 0, 1};
    engine::Gizmos::DrawWireCube(GetTransform().Position(), {floorlength, floorHeight, floorlength});
}
