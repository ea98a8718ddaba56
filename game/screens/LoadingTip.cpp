// Turning through the loading screen's tips.
#include "game/screens/LoadingTip.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void LoadingTip::Awake() {
    engine::Transform& t = GetTransform();
    const int count = static_cast<int>(t.ChildCount());
    if (count == 0) {
        engine::Debug::Log("loading: the tip line has no tips");
        return;
    }
    // Turns in order rather than by chance: the loading screen's random
    // draws belong to the captain's looks.
    shownIndex = shownCount_ % count;
    ++shownCount_;
    for (int i = 0; i < count; ++i) t.GetChild(static_cast<std::size_t>(i))->Owner().SetActive(i == shownIndex);
}
