// The wave spawner: once a second it puts one more enemy ship on a circle
// around the player's ship, or, when the current wave has had its kills,
// starts the next wave.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/battle/CountDownTimer.h"
#include "game/data/EnemyData.h"
#include "game/data/WaveSave.h"
#include "game/data/WavesData.h"

// The template paths a wave may send, pointing into the enemy catalogue:
// a tick builds one without touching the heap.
struct EnemyPathList {
    std::array<const std::string*, WaveSave::EnemyTypeCount> paths{};
    int count = 0;
};

class EnemyControl : public engine::Behaviour {
public:
    static inline engine::Ref<EnemyControl> Instance;

    int currentWaveNumber = 0;
    int correntWaveEnemySum = 0;
    int currentEnemyNumber = 0;
    int currentMaxEnemyNumber = 0;
    float singleEnemyIntervalTime = 0;
    float WavesIntervalTime = 0;
    int createRadius = 0;
    std::optional<CountDownTimer> singleEnemyTimer;
    std::optional<CountDownTimer> WavesTimer;
    // The player's ship stays in the scene for the whole battle.
    engine::Transform* playerTransform = nullptr;
    bool isCreating = false;
    EnemyData enemyData;
    std::string enemyXmlPath;
    WavesData waveData;
    std::string wavesXnmPath;
    engine::RoutineHandle RefresEnemyTimerCoroutineControl;

    static void DeclareFields(engine::FieldTable<EnemyControl>& f);

    void Awake() override;
    void Start() override;

    engine::Routine RefresEnemyTimer();
    void WaveRefres(int waveNumber);
    EnemyPathList GetEnemyPath(int waveNumber) const;
    void CreateEnemyRound(const std::string& enemyPath);
    static int StringIndexConvert(const std::string& enemypath);

private:
    void StartWave(int waveNumber);
    // The line every wave start leaves in the debug log.
    void LogWaveStart() const;
};
