// The ad test scene's status line: whether each of the manager's ads is
// ready, and what the house network has on screen (its banner, a
// full-screen ad, the video's countdown). Lets a tester, or a script, see
// what the buttons did.
#pragma once

#include <cstdint>

#include "engine/adsdk/HouseAdPresentation.h"
#include "engine/core/Behaviour.h"

class AdStatusLabel : public engine::Behaviour {
public:
    void Update() override;

private:
    // The text changes only when this does, so a frame builds no string.
    std::uint32_t shownKey_ = ~0u;
    engine::ads::HouseAdPresentation view_;
};
