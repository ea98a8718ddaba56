// One enemy type of the battle. Values stay text: the spawner parses them each
// time it places a ship of this type.
#pragma once

#include <string>
#include <utility>

// Holds one enemy type's values as plain strings, with no parsing, range check or default. The
// constructor asks for all ten, so a record cannot be made without them. Setters replace a value
// whole, and as the fields are public too, nothing ties one value to another.
class EnemyRecord {
public:
    // All ten arguments have the same type, so a swapped pair still compiles; the order here must
    // match the order in which the catalogue reader passes them.
    EnemyRecord(std::string idValue, std::string hpValue, std::string moveSpeedValue, std::string rotationSpeedValue,
                std::string attackValue, std::string attackTimeValue, std::string attackDistanceValue,
                std::string attackModeValue, std::string valueGoldValue, std::string prefabAddressValue);

    // Refers to the record's own string: it shows the new text after SetId and dangles once the
    // record is destroyed or a vector holding it reallocates. The other getters behave the same.
    const std::string& Id() const { return id; }
    void SetId(std::string v) { id = std::move(v); }
    const std::string& Hp() const { return hp; }
    void SetHp(std::string v) { hp = std::move(v); }
    const std::string& MoveSpeed() const { return moveSpeed; }
    void SetMoveSpeed(std::string v) { moveSpeed = std::move(v); }
    const std::string& RotationSpeed() const { return rotationSpeed; }
    void SetRotationSpeed(std::string v) { rotationSpeed = std::move(v); }
    const std::string& Attack() const { return attack; }
    void SetAttack(std::string v) { attack = std::move(v); }
    const std::string& AttackTime() const { return attackTime; }
    void SetAttackTime(std::string v) { attackTime = std::move(v); }
    const std::string& AttackDistance() const { return attackDistance; }
    void SetAttackDistance(std::string v) { attackDistance = std::move(v); }
    const std::string& AttackMode() const { return attackMode; }
    void SetAttackMode(std::string v) { attackMode = std::move(v); }
    const std::string& ValueGold() const { return valueGold; }
    void SetValueGold(std::string v) { valueGold = std::move(v); }
    const std::string& PrefabAddress() const { return prefabAddress; }
    void SetPrefabAddress(std::string v) { prefabAddress = std::move(v); }

    std::string id;
    std::string hp;
    std::string moveSpeed;
    std::string rotationSpeed;
    std::string attack;
    std::string attackTime;
    std::string attackDistance;
    std::string attackMode;
    std::string valueGold;
    std::string prefabAddress;
};
