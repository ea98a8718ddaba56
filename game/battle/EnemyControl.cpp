// Waves of enemy ships.
#include "game/battle/EnemyControl.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/components/NavComponents.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/storage/Resources.h"
#include "game/battle/Enemy.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PoolManager.h"
#include "game/data/NumberText.h"

namespace {

// A routine begun in Start ticks once a second, and while the player's ship is alive WaveRefres
// either adds a ship or opens the next wave. Awake has to read the catalogue and the wave table
// first, because Start fills the pools from those records. A spawn draws a path from GetEnemyPath,
// takes a clone from the pool of that name and reads the record number back out of the path to
// find the ship's values. The progress between ticks lives in correntWaveEnemySum and
// currentEnemyNumber.
constexpr int kPooledTypes = 5;
constexpr int kClonesPerType = 5;

// Text that does not parse counts as 0, so a bad catalogue value gives the ship a zero there and
// the spawn still goes through.
int Int(const std::string& text) { return NumberText::ParseInt(text).value_or(0); }
float Number(const std::string& text) { return static_cast<float>(NumberText::ParseNumber(text).value_or(0.0)); }

}  // namespace

// Awake sets the wave number, the sum and the cap anew and Start the ship count, so of these
// fields just the two intervals and createRadius keep a value given beforehand.
void EnemyControl::DeclareFields(engine::FieldTable<EnemyControl>& f) {
    f.Field("currentWaveNumber", &EnemyControl::currentWaveNumber);
    f.Field("correntWaveEnemySum", &EnemyControl::correntWaveEnemySum);
    f.Field("currentEnemyNumber", &EnemyControl::currentEnemyNumber);
    f.Field("currentMaxEnemyNumber", &EnemyControl::currentMaxEnemyNumber);
    f.Field("singleEnemyIntervalTime", &EnemyControl::singleEnemyIntervalTime);
    f.Field("WavesIntervalTime", &EnemyControl::WavesIntervalTime);
    f.Field("createRadius", &EnemyControl::createRadius);
}

void EnemyControl::Awake() {
    Instance = this;
    enemyXmlPath = engine::Resources::LoadText(std::string(EnemyData::CatalogueResource)).value_or("");
    wavesXnmPath = engine::Resources::LoadText(std::string(WavesData::TableResource)).value_or("");
    enemyData = EnemyData();
    waveData = WavesData();
    enemyData.ReadEnemyDataXml(enemyXmlPath);
    waveData.ReadWavesDataByXml(wavesXnmPath);
    singleEnemyTimer.emplace(singleEnemyIntervalTime, false, true);
    WavesTimer.emplace(WavesIntervalTime, false, true);
    currentWaveNumber = 0;
    const WaveSave& first = waveData.WaveAt(0);
    correntWaveEnemySum = first.WaveSumNumber();
    currentMaxEnemyNumber = first.CurrentMaxNumber();
}

void EnemyControl::Start() {
    currentEnemyNumber = 0;
    engine::SceneObject* player = GetScene().FindWithTag("Player");
    playerTransform = player ? &player->GetTransform() : nullptr;
    if (!playerTransform) engine::Debug::Log("no player ship in the battle: no enemy ship will come");
    const int records = static_cast<int>(enemyData.enemyRecordsList.size());
    if (records < kPooledTypes) {
        engine::Debug::Log("the enemy catalogue has " + std::to_string(records) + " of the 5 enemy types the waves use");
    }
    if (PoolManager* pools = PoolManager::GetInstance()) {
        // Bounded by the catalogue as well: with 3 records only pools 0 to 2 are filled, and the
        // loop never reads past the list.
        for (int k = 0; k < kPooledTypes && k < records; ++k) {
            pools->Init(enemyData.enemyRecordsList[static_cast<std::size_t>(k)].PrefabAddress(), kClonesPerType);
        }
    }
    LogWaveStart();
    RefresEnemyTimerCoroutineControl = StartRoutine(RefresEnemyTimer());
}

engine::Routine EnemyControl::RefresEnemyTimer() {
    co_await engine::WaitForSeconds(1.0f);
    for (;;) {
        // A missing or sunk player does not end the routine: the tick is skipped and the next one
        // looks again.
        PlayerControl* player = playerTransform ? playerTransform->Owner().GetComponent<PlayerControl>() : nullptr;
        if (player && player->isAlive) WaveRefres(currentWaveNumber);
        co_await engine::WaitForSeconds(1.0f);
    }
}

void EnemyControl::WaveRefres(int waveNumber) {
    const EnemyPathList list = GetEnemyPath(waveNumber);
    // The sum is what the wave still has to lose, and a spawn leaves it unchanged. With a sum of
    // 10, a cap of 3 and 2 ships out, this tick adds the third and returns; later ticks add none
    // until currentEnemyNumber drops below 3.
    if (correntWaveEnemySum != 0) {
        if (currentEnemyNumber < currentMaxEnemyNumber && list.count > 0) {
            const int r = engine::Random::Range(0, list.count);
            CreateEnemyRound(*list.paths[static_cast<std::size_t>(r)]);
            currentEnemyNumber += 1;
        }
        if (correntWaveEnemySum > 0) return;
    }
    StartWave(currentWaveNumber + 1);
    // Runs the check again with the new wave's numbers, so its first ship can come in this same
    // tick instead of a second later.
    WaveRefres(currentWaveNumber);
}

void EnemyControl::StartWave(int waveNumber) {
    currentWaveNumber = waveNumber;
    const WaveSave& wave = waveData.WaveAt(currentWaveNumber);
    // currentEnemyNumber is not reset along with these, so ships still counted from the last wave
    // take up room under the new cap.
    correntWaveEnemySum = wave.WaveSumNumber();
    currentMaxEnemyNumber = wave.CurrentMaxNumber();
    LogWaveStart();
}

void EnemyControl::LogWaveStart() const {
    // Written into a line of its own room: a wave starts in play.
    char line[64];
    // In UTF-8 the fixed text takes 31 bytes, an int at most 11 and the terminator 1: 43 of the
    // 64.
    std::snprintf(line, sizeof line, "当前波数为 ----- %d开始！", currentWaveNumber);
    engine::Debug::Log(line);
}

EnemyPathList EnemyControl::GetEnemyPath(int waveNumber) const {
    EnemyPathList list;
    std::array<int, WaveSave::EnemyTypeCount> types{};
    const int records = static_cast<int>(enemyData.enemyRecordsList.size());
    list.count = WavesData::EnemyTypesOf(waveData.WaveAt(waveNumber), records, types);
    for (int i = 0; i < list.count; ++i) {
        // Points at strings inside enemyRecordsList, so the list is good only while that vector
        // stays unchanged; WaveRefres uses it up within the tick.
        list.paths[static_cast<std::size_t>(i)] =
            &enemyData.enemyRecordsList[static_cast<std::size_t>(types[static_cast<std::size_t>(i)])].prefabAddress;
    }
    return list;
}

void EnemyControl::CreateEnemyRound(const std::string& enemyPath) {
    engine::Vec2 direction = engine::Random::InsideUnitCircle();
    const float length = glm::length(direction);
    // Pushes the random point out to the rim: (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8),
    // which a createRadius of 50 turns into 30 along x and 40 along z. A point too near the centre
    // to divide by its length becomes straight ahead on z.
    direction = length > 1e-6f ? direction / length : engine::Vec2(0, 1);
    const engine::Vec2 offset = direction * static_cast<float>(createRadius);
    if (!playerTransform) return;
    PoolManager* pools = PoolManager::GetInstance();
    engine::SceneObject* ship = pools ? pools->Spawn(enemyPath) : nullptr;
    Enemy* enemy = ship ? ship->GetComponent<Enemy>() : nullptr;
    if (!enemy) {
        engine::Debug::Log("no enemy ship from pool '" + enemyPath + "'");
        if (ship && pools) pools->UnSpawn(enemyPath, ship);
        return;
    }
    // Clones are reused, so the hull, the agent and the visible parts are switched on at every
    // spawn, whatever state the last use left them in.
    if (auto* hull = ship->GetComponent<engine::BoxCollider>()) hull->SetEnabled(true);
    if (auto* agent = ship->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(true);
    engine::Transform& t = ship->GetTransform();
    t.SetPosition(playerTransform->Position() + engine::Vec3(offset.x, 0, offset.y));
    t.SetRotation(engine::Quat(1, 0, 0, 0));
    for (const char* child : {"ShipModel", "SprayFxTop/Trail", "SprayFxTop"}) {
        if (engine::SceneObject* part = ship->FindChild(child)) part->SetActive(true);
    }
    // Has to run before SpecialData: it finds the m_Agent that SpecialData writes the speeds to,
    // and without an agent those writes are skipped.
    enemy->InitialData();
    const int k = StringIndexConvert(enemyPath);
    if (k < 0 || k >= static_cast<int>(enemyData.enemyRecordsList.size())) {
        engine::Debug::Log("enemy path '" + enemyPath + "' names no enemy record");
        return;
    }
    const EnemyRecord& r = enemyData.enemyRecordsList[static_cast<std::size_t>(k)];
    enemy->SpecialData(Int(r.Hp()), Int(r.MoveSpeed()), Int(r.RotationSpeed()), Int(r.Attack()), Number(r.AttackTime()),
                       Number(r.AttackDistance()), Int(r.AttackMode()), r.PrefabAddress(), Int(r.ValueGold()));
}

int EnemyControl::StringIndexConvert(const std::string& enemypath) {
    // The digits at positions 17 and 18, counted from zero, are the index into enemyRecordsList:
    // 03 gives 3. Catalogue order must therefore match the numbers in the paths, or a ship sails
    // with another type's values.
    return NumberText::TwoDigitsAt(enemypath, 17).value_or(-1);
}
