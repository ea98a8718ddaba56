// One wave of a battle: how many kills end it, how many enemies may be afloat
// at once, and which of the five enemy types it sends (switch == 1).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

class WaveSave {
public:
    static constexpr int EnemyTypeCount = 5;

    WaveSave(std::string IDData, std::int32_t waveSumNumberData, std::int32_t currentMaxNumberData,
             std::int32_t enemy_00Data, std::int32_t enemy_01Data, std::int32_t enemy_02Data, std::int32_t enemy_03Data,
             std::int32_t enemy_04Data);

    const std::string& Id() const { return id; }
    void SetId(std::string v) { id = std::move(v); }
    std::int32_t WaveSumNumber() const { return waveSumNumber; }
    void SetWaveSumNumber(std::int32_t v) { waveSumNumber = v; }
    std::int32_t CurrentMaxNumber() const { return currentMaxNumber; }
    void SetCurrentMaxNumber(std::int32_t v) { currentMaxNumber = v; }
    std::int32_t Enemy_00() const { return enemy_00; }
    void SetEnemy_00(std::int32_t v) { enemy_00 = v; }
    std::int32_t Enemy_01() const { return enemy_01; }
    void SetEnemy_01(std::int32_t v) { enemy_01 = v; }
    std::int32_t Enemy_02() const { return enemy_02; }
    void SetEnemy_02(std::int32_t v) { enemy_02 = v; }
    std::int32_t Enemy_03() const { return enemy_03; }
    void SetEnemy_03(std::int32_t v) { enemy_03 = v; }
    std::int32_t Enemy_04() const { return enemy_04; }
    void SetEnemy_04(std::int32_t v) { enemy_04 = v; }

    // The type switches in type order, for loops over the five types.
    std::array<std::int32_t, EnemyTypeCount> EnemySwitches() const;

    std::string id;
    std::int32_t waveSumNumber;
    std::int32_t currentMaxNumber;
    std::int32_t enemy_00;
    std::int32_t enemy_01;
    std::int32_t enemy_02;
    std::int32_t enemy_03;
    std::int32_t enemy_04;
};
