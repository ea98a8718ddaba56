// A player shell's contacts.
#include "game/battle/ShellPlayer.h"

#include "game/battle/Enemy.h"

// Awake sets the tag that OnTriggerEnter compares, so it has to run before the first contact; ship
// contacts still go on to the sea check.
void ShellPlayer::Awake() {
    m_Transform = &GetTransform();
    SetUpKind("Enemy", "Prefabs/GunShell_Player_01");
}

void ShellPlayer::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::SceneObject& struck = other->GetSceneObject();
    if (struck.CompareTag(targetName) && struck.GetComponent<Enemy>()) {
        Enemy* enemy = struck.GetComponentInParent<Enemy>();
        // The enemy also gets the shell's position at the moment of contact. A ship no longer
        // alive takes no damage but still halts the shell.
        if (enemy && enemy->isAlive) enemy->EnemyDamage(shellDamage, GetTransform().Position());
        HaltOnTarget();
    }
    OnTriggerEnterSea(other);
}
