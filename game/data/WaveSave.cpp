// One wave of a battle.
#include "game/data/WaveSave.h"

// Stores a wave's limits and type switches exactly as given, with no range check; WavesData judges
// later whether they can be played.
WaveSave::WaveSave(std::string IDData, std::int32_t waveSumNumberData, std::int32_t currentMaxNumberData,
                   std::int32_t enemy_00Data, std::int32_t enemy_01Data, std::int32_t enemy_02Data,
                   std::int32_t enemy_03Data, std::int32_t enemy_04Data)
    : id(std::move(IDData)),
      waveSumNumber(waveSumNumberData),
      currentMaxNumber(currentMaxNumberData),
      enemy_00(enemy_00Data),
      enemy_01(enemy_01Data),
      enemy_02(enemy_02Data),
      enemy_03(enemy_03Data),
      enemy_04(enemy_04Data) {}

// Index k is enemy type k, which WavesData::EnemyTypesOf relies on.
std::array<std::int32_t, WaveSave::EnemyTypeCount> WaveSave::EnemySwitches() const {
    return {enemy_00, enemy_01, enemy_02, enemy_03, enemy_04};
}
