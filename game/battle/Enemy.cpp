// The enemy ship.
#include "game/battle/Enemy.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "game/battle/BattleHud.h"
#include "game/battle/HitFlash.h"

// What a clone needs before it first sails, made when its pool makes it:
// the shell it fires and its pool's name, and room for its gun lists and for
// the path of its own pool, so its first spawn in a battle allocates nothing.
void Enemy::Awake() {
    if (!gunShell) gunShell = engine::TemplateLibrary::Instance().Get(ShellTemplatePath);
    stringGunshellName = EnemyShellPath;
    OneselfPath.reserve(PathRoom);
    for (std::vector<engine::Transform*>* guns : {&gunTopArray, &gunLeftArray, &gunRightArray}) {
        guns->reserve(MaxGunsPerGroup);
    }
}

void Enemy::Start() {
    m_Transform = &GetTransform();
    playerSceneObject = GetScene().FindWithTag("Player");
    if (!playerSceneObject) engine::Debug::Log(GetSceneObject().Path() + " found no player ship to chase");
    m_Agent = GetSceneObject().GetComponent<engine::NavMeshAgent>();
    shipRigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
    InitialData();
}

void Enemy::Update() {
    if (engine::SceneObject* player = playerSceneObject.Get()) Move(&player->GetTransform());
}

void Enemy::FixedUpdate() {
    if (shipRigidbody) shipRigidbody->velocity = {0, 0, 0};
}

void Enemy::InitialData() {
    isAlive = true;
    shipHP = shipHPMax;
    m_Agent = GetSceneObject().GetComponent<engine::NavMeshAgent>();
    gunTotalNode = GetTransform().Find("GunTotalNode");
    SetUpGunGroups(1.0f, 1.0f);
    engine::SceneObject* sound = GetSceneObject().FindChild("GunFireSound");
    gunFireSound = sound ? sound->GetComponent<engine::AudioSource>() : nullptr;
    deathFX = ChildParticles("DeathFX");
    if (deathFX) deathFX->Stop();
    targetTag = "Player";
    // Looked up once per clone: a pooled enemy comes back every few waves.
    if (!gunShell) gunShell = engine::TemplateLibrary::Instance().Get(ShellTemplatePath);
    stringGunshellName = EnemyShellPath;
}

void Enemy::SpecialData(int HP, int MoveSpeed, int RotationSpeed, int Attack, float AttackTime, float AttackDistance,
                        int AttackMode, const std::string& prefabsPath, int ValueGold) {
    shipHPMax = HP;
    moveSpeed = MoveSpeed;
    rotaSpeed = RotationSpeed;
    if (m_Agent) {
        m_Agent->speed = static_cast<float>(MoveSpeed);
        m_Agent->angularSpeed = static_cast<float>(RotationSpeed);
    }
    gunAttackDistance = AttackDistance;
    gunAttackTime = AttackTime;
    gunAttack = Attack;
    gunFireMode = AttackMode;
    OneselfPath = prefabsPath;
    launchForce = AttackDistance * 6.0f;
    dropGold = ValueGold;
}

void Enemy::EnemyDamage(int shellDamage, std::optional<engine::Vec3> struckAt) {
    Damage(shellDamage);
    if (HitFlash* flash = GetSceneObject().GetComponent<HitFlash>()) {
        flash->Flash(struckAt.value_or(GetTransform().Position() + engine::Vec3{0, 1.5f, 0}));
    }
    if (BattleHud* hud = BattleHud::Current()) hud->EnemyHit(*this, shellDamage);
}
