// A per-scene service that takes part in the frame (physics, navigation,
// UI events, rendering). Made on demand by the components that need it.
#pragma once

namespace engine {

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Before any Start of the frame: input and UI events.
    virtual void OnFrameStart() {}
    // After every FixedUpdate of one fixed step: the physics step.
    virtual void OnFixedStep(float /*dt*/) {}
    // After every Update and before routines resume.
    virtual void OnAfterUpdate(float /*dt*/) {}
    // After every LateUpdate.
    virtual void OnFrameEnd() {}
};

}  // namespace engine
