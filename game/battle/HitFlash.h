// A ship that is hit flashes bright for a moment and throws a spray of
// sparks from where the shell struck, so every hit reads on the ship
// itself. Only the look changes: the hit's damage is the ship's business.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"

class HitFlash : public engine::Behaviour {
public:
    // How long the flash takes to fade, and how bright its peak is (a tint
    // over the hull's own colours: 1 is the hull as it is).
    float flashSeconds = 0.16f;
    float peak = 2.1f;

    static void DeclareFields(engine::FieldTable<HitFlash>& f) {
        f.Field("flashSeconds", &HitFlash::flashSeconds).Field("peak", &HitFlash::peak);
    }

    void Awake() override;
    void OnDisable() override { Settle(); }
    void Update() override;

    // A shell struck at the world point `at`.
    void Flash(const engine::Vec3& at);
    // How much of the flash is left: 1 as it strikes, 0 when it is over.
    float Glow() const { return flashSeconds > 0 ? left_ / flashSeconds : 0.0f; }
    const engine::ParticleSystem* Sparks() const { return sparks_; }

private:
    void FindHull();
    void Tint(float glow);
    void Settle();

    std::vector<engine::MeshRenderer*> hull_;
    engine::SceneObject* sparksObject_ = nullptr;
    engine::ParticleSystem* sparks_ = nullptr;
    float left_ = 0;
    bool tinted_ = false;
};
