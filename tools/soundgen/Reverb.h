// A small stereo room (parallel damped combs into allpasses) that gives the
// dry instruments a space. On a looping track it runs over the loop twice and
// keeps the second pass, so the tail at the end flows into the start.
#pragma once

#include <vector>

#include "tools/soundgen/Track.h"

namespace soundgen {

class Reverb {
public:
    // roomSize and damping in 0..1; preDelay in seconds.
    Reverb(float roomSize, float damping, float preDelay = 0.0f);

    // Adds the wet signal (times `wet`) to the track.
    void Apply(Track& track, float wet);

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> buffer;
        std::size_t index = 0;
    };
    struct Channel {
        std::vector<Comb> combs;
        std::vector<Allpass> allpasses;
        std::vector<float> preDelay;
        std::size_t preIndex = 0;
    };

    float Process(Channel& channel, float input);

    float feedback_;
    float damping_;
    Channel channels_[2];
};

}  // namespace soundgen
