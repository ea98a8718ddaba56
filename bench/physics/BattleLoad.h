// A recorded battle for the trigger benchmarks: ships with hull and three
// range boxes turning as they sail, shells on ballistic arcs, bobbing
// pick-ups and the sea under everything, replayed frame by frame.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Shapes.h"

namespace bench {

struct LoadShape {
    engine::ShapeKind kind = engine::ShapeKind::Box;
    glm::vec3 centre{0.0f};
    glm::vec3 halfExtents{0.0f};  // x is a sphere's radius
    bool trigger = false;
    int ship = -1;  // shapes of one ship share a body
};

using PairList = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

class BattleLoad {
public:
    // `scale` multiplies every count (40 ships, 200 shells, 40 pick-ups) and
    // the sea's area, so the density stays that of one battle.
    static BattleLoad Record(int scale, int frames, unsigned seed);

    const std::vector<LoadShape>& Shapes() const { return shapes_; }
    int Frames() const { return frames_; }
    int ShipCount() const { return ships_; }
    const engine::Pose& PoseAt(int frame, std::size_t shape) const {
        return poses_[static_cast<std::size_t>(frame) * shapes_.size() + shape];
    }

    // Every reporting pair of a frame by testing all pairs with the exact
    // tests: the answer the other detectors must match. Sorted, lower index
    // first.
    PairList BruteForcePairs(int frame) const;
    // Same, written into a reused list (for timing).
    void BruteForcePairs(int frame, PairList& out) const;

private:
    std::vector<LoadShape> shapes_;
    std::vector<engine::Pose> poses_;
    int frames_ = 0;
    int ships_ = 0;
};

}  // namespace bench
