// One enemy type of the battle.
#include "game/data/EnemyRecord.h"

// Takes ten strings by value and moves each into its member, so temporaries are not copied a
// second time. The text is stored unchecked: an empty or non-numeric value is accepted here and
// shows up only when something parses it.
EnemyRecord::EnemyRecord(std::string idValue, std::string hpValue, std::string moveSpeedValue,
                         std::string rotationSpeedValue, std::string attackValue, std::string attackTimeValue,
                         std::string attackDistanceValue, std::string attackModeValue, std::string valueGoldValue,
                         std::string prefabAddressValue)
    : id(std::move(idValue)),
      hp(std::move(hpValue)),
      moveSpeed(std::move(moveSpeedValue)),
      rotationSpeed(std::move(rotationSpeedValue)),
      attack(std::move(attackValue)),
      attackTime(std::move(attackTimeValue)),
      attackDistance(std::move(attackDistanceValue)),
      attackMode(std::move(attackModeValue)),
      valueGold(std::move(valueGoldValue)),
      prefabAddress(std::move(prefabAddressValue)) {}
