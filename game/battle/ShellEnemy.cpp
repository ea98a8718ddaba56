// An enemy shell's contacts.
#include "game/battle/ShellEnemy.h"

#include "game/battle/PlayerControl.h"

// Awake sets the target tag that OnTriggerEnter compares, so it has to run before the first
// contact. A struck ship stops the shell even when it is no longer alive, and a ship contact still
// goes on to the sea check.
void ShellEnemy::Awake() {
    m_Transform = &GetTransform();
    SetUpKind("Player", "Prefabs/GunShell_Enemy_01");
}

void ShellEnemy::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::SceneObject& struck = other->GetSceneObject();
    if (struck.CompareTag(targetName) && struck.GetComponent<PlayerControl>()) {
        PlayerControl* player = struck.GetComponentInParent<PlayerControl>();
        if (player && player->isAlive) player->PlayerDamage(shellDamage);
        HaltOnTarget();
    }
    OnTriggerEnterSea(other);
}
