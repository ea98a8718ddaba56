// Showing the first battle's hint until the player steers.
#include "game/screens/FirstRunHint.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/battle/JoyStick.h"

// Reads the stored key once at creation, then polls the stick each frame until a steer hides both
// objects and writes the key.
void FirstRunHint::Awake() {
    isShowing = !engine::PlayerPrefs::HasKey(ShownKey);
    Show(isShowing);
}

void FirstRunHint::Show(bool shown) {
    if (engine::SceneObject* o = hint.Get()) o->SetActive(shown);
    if (engine::SceneObject* o = halo.Get()) o->SetActive(shown);
}

void FirstRunHint::Update() {
    if (!isShowing) return;
    const engine::Vec2 axis = JoyStick::Axis();
    // Squared lengths need no square root: (0.2, 0.2) gives 0.08, below 0.09, so the hint stays.
    if (axis.x * axis.x + axis.y * axis.y < SteerThreshold * SteerThreshold) return;
    isShowing = false;
    Show(false);
    engine::PlayerPrefs::SetString(ShownKey, "1");
}
