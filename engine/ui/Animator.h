// A one-state animation of a UI object: over `length` seconds it moves the
// rectangle by `move`, fades its graphics along `fade` and scales it along
// `scale`, and calls the bound methods of `events` at their times
// ("0.5:WalkLightControl.OnWaitAnim(3)"). It starts whenever its object is
// switched on and, when looping, begins again after `length`.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Animator : public Behaviour {
public:
    std::string state = "Default";
    float length = 1;
    bool loop = false;
    bool animateMove = false;
    Vec2 moveFrom{0, 0};
    Vec2 moveTo{0, 0};
    bool animateFade = false;
    Vec2 fade{1, 1};  // from, to: each graphic's own alpha times this, so a clear fill stays clear
    bool animateScale = false;
    Vec2 scale{1, 1};  // uniform scale from, to
    std::string events;

    static void DeclareFields(FieldTable<Animator>& f);

    // The length in seconds of the state playing now (layer 0).
    float GetCurrentStateLength() const { return length; }
    float NormalizedTime() const { return length > 0 ? time_ / length : 1.0f; }
    bool IsFinished() const { return !loop && time_ >= length; }
    void Play();

    void Awake() override;
    void OnEnable() override { Play(); }
    void Update() override;

private:
    struct Event {
        float time;
        std::string component;
        std::string method;
        float argument;
    };
    void Apply(float t);
    void FireEvents(float from, float to);

    float time_ = 0;
    std::vector<Event> parsed_;
    // Each faded graphic and its alpha before the fade, to start a replay from.
    std::vector<std::pair<Ref<Graphic>, float>> baseAlpha_;
    std::vector<Graphic*> graphics_;
    Vec2 basePosition_{0, 0};
};

}  // namespace engine
