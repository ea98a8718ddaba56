// An enemy ship: given its catalogue values by the wave spawner at every
// spawn, it chases the player's ship, fires at it and, sunk, goes back to
// its pool.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/battle/Ship.h"

class Enemy : public Ship {
public:
    engine::Transform* m_Transform = nullptr;
    engine::Ref<engine::SceneObject> playerSceneObject;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void InitialData();
    void SpecialData(int HP, int MoveSpeed, int RotationSpeed, int Attack, float AttackTime, float AttackDistance,
                     int AttackMode, const std::string& prefabsPath, int ValueGold);
    // Takes the hit as every ship does, flashes where it struck (the hull's
    // middle when no point is given), then lets the HUD show it.
    void EnemyDamage(int shellDamage, std::optional<engine::Vec3> struckAt = std::nullopt);
};
