// The wreck a sinking ship leaves while its death effect plays: a copy of
// its hull and guns, made once when the ship is built, that lists, burns
// and slides under with a splash and debris. The ship's own hull is hidden
// by the sinking itself; the wreck hides the live guns with it, so no part
// of the ship is left floating, and shows them again when the ship sails
// anew from its pool.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"

class ShipWreck : public engine::Behaviour {
public:
    // How far the wreck heels over, how far its bow rises, how deep it goes.
    float listDegrees = 32;
    float bowDegrees = 12;
    float sinkDepth = 6;

    static void DeclareFields(engine::FieldTable<ShipWreck>& f) {
        f.Field("listDegrees", &ShipWreck::listDegrees).Field("bowDegrees", &ShipWreck::bowDegrees);
        f.Field("sinkDepth", &ShipWreck::sinkDepth);
    }

    void Awake() override;
    void OnEnable() override { Refloat(); }
    void OnDisable() override { Refloat(); }
    void Update() override;

    // The ship has just gone down: the wreck plays for `seconds`.
    void Sink(float seconds);
    bool IsSinking() const { return sinking_; }
    // The copy, hidden whenever no sinking plays.
    engine::SceneObject* Wreck() const { return wreck_.Get(); }

private:
    void Build();
    void CopyRenderers(engine::Transform& part);
    engine::ParticleSystem* AddEffect(engine::SceneObject& host, const char* name, engine::Vec3 at,
                                      std::unique_ptr<engine::ParticleSystem> effect);
    void Refloat();
    void Pose(float progress);

    engine::Ref<engine::SceneObject> wreck_;
    std::vector<engine::MeshRenderer*> copies_;
    std::vector<engine::MeshRenderer*> liveGuns_;
    engine::ParticleSystem* fire_ = nullptr;
    engine::ParticleSystem* splash_ = nullptr;
    engine::ParticleSystem* debris_ = nullptr;
    bool sinking_ = false;
    bool wentUnder_ = false;
    float elapsed_ = 0;
    float duration_ = 0;
};
