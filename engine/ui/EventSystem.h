// Routes pointer input to UI components: the topmost raycast target under
// a pointer takes it; presses become clicks, moves past a small threshold
// become drags. Also keeps the Input touch table in step with the same
// pointers, so behaviours that read touches see what the UI sees.
#pragma once

#include <array>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Scene;
class Graphic;

class EventSystem : public SceneSystem {
public:
    explicit EventSystem(Scene& scene) : scene_(scene) {}

    // Platform and driver: queue a pointer change for the next frame.
    static void Feed(const PointerInput& input);
    static void ClearQueue();
    // Pixels a pointer must travel before a press becomes a drag.
    static float DragThreshold();

    // The topmost raycast target under a screen point, or nullptr.
    Graphic* Raycast(const Vec2& screen) const;

    void OnFrameStart() override;

private:
    void Handle(const PointerInput& input);

    Scene& scene_;
    std::array<PointerEventData, 10> pointers_{};
    std::array<bool, 10> down_{};
};

}  // namespace engine
