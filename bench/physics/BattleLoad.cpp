// Recording the benchmark battle and its brute-force answer.
#include "BattleLoad.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Overlap.h"

namespace bench {
namespace {

// Records a made-up battle as poses over time and works out, by testing shapes pair by pair, which
// of them overlap in a frame. Record first lists the shapes in a fixed order: four for each ship,
// then shells, pick-ups and the sea. It then writes one row of poses per frame in that same order,
// so a shape's index also finds its pose and names it in the PairList. All chance comes from one
// generator, so adding or moving a draw changes the battle for a given seed.
constexpr float kDt = 0.02f;
constexpr float kGravity = 9.81f;
constexpr float kBaseHalfSide = 150.0f;  // one battle's sea: 300 m square
constexpr float kRange = 30.0f;          // gun attack distance

glm::quat Yaw(float radians) { return glm::angleAxis(radians, glm::vec3(0, 1, 0)); }

struct Ship {
    float orbitRadius, angularSpeed, phase;
};

// A flight is kept as its launch alone; Record works out the position from the shell's age, so no
// error builds up from step to step.
struct Shell {
    glm::vec3 start, velocity;
    float launched;
};

}  // namespace

BattleLoad BattleLoad::Record(int scale, int frames, unsigned seed) {
    BattleLoad load;
    load.frames_ = frames;
    std::mt19937 rng(seed);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // Area grows with scale, so the crowding stays the same: scale 4 gives a half side of 300 and
    // four times the ships.
    const float halfSide = kBaseHalfSide * std::sqrt(static_cast<float>(scale));
    const int shipCount = 40 * scale;
    const int shellCount = 200 * scale;
    const int pickUpCount = 40 * scale;
    load.ships_ = shipCount;

    // Ships: hull, then the top, left and right range boxes, each reaching
    // kRange along its group's forward.
    for (int s = 0; s < shipCount; ++s) {
        load.shapes_.push_back({engine::ShapeKind::Box, {0, 0.5f, 0}, {2.0f, 1.5f, 6.0f}, false, s});
        for (int g = 0; g < 3; ++g) {
            // Centred 15 ahead with a half length of 15, so the box runs from 0 to 30. Hull and
            // boxes share the ship index, which keeps a ship from pairing with itself.
            load.shapes_.push_back({engine::ShapeKind::Box, {0, 2.0f, kRange * 0.5f}, {3.0f, 1.5f, kRange * 0.5f}, true, s});
        }
    }
    const std::size_t firstShell = load.shapes_.size();
    for (int i = 0; i < shellCount; ++i) {
        load.shapes_.push_back({engine::ShapeKind::Sphere, {0, 0, 0}, {0.3f, 0, 0}, true, -1});
    }
    const std::size_t firstPickUp = load.shapes_.size();
    for (int i = 0; i < pickUpCount; ++i) {
        load.shapes_.push_back({engine::ShapeKind::Box, {0, 0, 0}, {1.0f, 1.0f, 1.0f}, true, -1});
    }
    const std::size_t sea = load.shapes_.size();
    // The slab's top is at y 0, and it reaches 50 past the half side. It is no trigger, so it
    // pairs with triggers alone.
    load.shapes_.push_back({engine::ShapeKind::Box, {0, -1.0f, 0}, {halfSide + 50.0f, 1.0f, halfSide + 50.0f}, false, -1});

    // Groups of enemies circle their own player-like centre, which drifts
    // across the sea; a battle of 4x has four such fights side by side.
    std::vector<Ship> ships;
    std::vector<glm::vec2> centres;
    for (int c = 0; c < scale; ++c) {
        centres.push_back({uniform(-halfSide * 0.5f, halfSide * 0.5f), uniform(-halfSide * 0.5f, halfSide * 0.5f)});
    }
    for (int s = 0; s < shipCount; ++s) {
        ships.push_back({uniform(15.0f, 110.0f), uniform(0.05f, 0.25f) * (s % 2 == 0 ? 1.0f : -1.0f),
                         uniform(0.0f, 6.2832f)});
    }
    std::vector<glm::vec3> pickUps;
    for (int i = 0; i < pickUpCount; ++i) {
        pickUps.push_back({uniform(-halfSide, halfSide), 0.0f, uniform(-halfSide, halfSide)});
    }

    auto shipPosition = [&](int s, float t, float& heading) {
        const Ship& ship = ships[static_cast<std::size_t>(s)];
        const glm::vec2 centre = centres[static_cast<std::size_t>(s % scale)] + glm::vec2(std::sin(t * 0.1f), std::cos(t * 0.13f)) * 20.0f;
        const float a = ship.phase + ship.angularSpeed * t;
        // Sailing round the circle: the heading is the tangent.
        heading = a + (ship.angularSpeed > 0 ? 1.5708f : -1.5708f);
        return glm::vec3(centre.x + ship.orbitRadius * std::sin(a), 0.0f, centre.y + ship.orbitRadius * std::cos(a));
    };
    auto launch = [&](float t) {
        const int s = static_cast<int>(rng() % static_cast<unsigned>(shipCount));
        float heading = 0;
        const glm::vec3 from = shipPosition(s, t, heading) + glm::vec3(0, 2.0f, 0);
        const float bearing = heading + uniform(-1.0f, 1.0f);
        const float speed = uniform(20.0f, 35.0f);
        const float elevation = uniform(0.1f, 0.5f);
        const glm::vec3 v(speed * std::cos(elevation) * std::sin(bearing), speed * std::sin(elevation),
                          speed * std::cos(elevation) * std::cos(bearing));
        return Shell{from, v, t};
    };
    std::vector<Shell> shells;
    for (int i = 0; i < shellCount; ++i) {
        // Spread the launches over the first two seconds so the shells are
        // at every stage of their flight.
        Shell shell = launch(0.0f);
        // Launch times lie before frame 0. A low shot can already be under water by then and is
        // fired again in the first frame.
        shell.launched = -uniform(0.0f, 2.0f);
        shells.push_back(shell);
    }

    // Stored frame by frame: at scale 1 there are 401 shapes, so frame 2 starts at 802.
    load.poses_.resize(static_cast<std::size_t>(frames) * load.shapes_.size());
    for (int f = 0; f < frames; ++f) {
        const float t = static_cast<float>(f) * kDt;
        engine::Pose* row = &load.poses_[static_cast<std::size_t>(f) * load.shapes_.size()];
        for (int s = 0; s < shipCount; ++s) {
            float heading = 0;
            const glm::vec3 p = shipPosition(s, t, heading);
            const glm::quat r = Yaw(heading);
            // Four slots per ship, as pushed above: ship 5 has its hull at 20 and its range boxes
            // at 21 to 23.
            const std::size_t base = static_cast<std::size_t>(s) * 4;
            row[base] = {p, r, glm::vec3(1)};
            // Top faces forward, left and right face the sides.
            const float groupYaw[3] = {0.0f, -1.5708f, 1.5708f};
            for (int g = 0; g < 3; ++g) {
                row[base + 1 + static_cast<std::size_t>(g)] = {p, r * Yaw(groupYaw[g]), glm::vec3(1)};
            }
        }
        for (int i = 0; i < shellCount; ++i) {
            Shell& shell = shells[static_cast<std::size_t>(i)];
            float age = t - shell.launched;
            glm::vec3 p = shell.start + shell.velocity * age + glm::vec3(0, -0.5f * kGravity * age * age, 0);
            // The surface is at y 0, so a shell spends a few frames overlapping the sea slab
            // before it is taken out at -1.
            if (p.y < -1.0f) {  // splashed last frame: fire it again
                shell = launch(t);
                age = 0;
                p = shell.start;
            }
            row[firstShell + static_cast<std::size_t>(i)] = {p, glm::quat(1, 0, 0, 0), glm::vec3(1)};
        }
        for (int i = 0; i < pickUpCount; ++i) {
            const glm::vec3 p = pickUps[static_cast<std::size_t>(i)] +
                                glm::vec3(0, 0.3f + 0.3f * std::sin(t * 2.0f + static_cast<float>(i)), 0);
            row[firstPickUp + static_cast<std::size_t>(i)] = {p, Yaw(t + static_cast<float>(i)), glm::vec3(1)};
        }
        row[sea] = engine::Pose{};
    }
    return load;
}

PairList BattleLoad::BruteForcePairs(int frame) const {
    PairList out;
    BruteForcePairs(frame, out);
    return out;
}

// Clears out and refills it, each pair once with the lower index first and in ascending order. The
// cost grows with the square of the number of shapes: 401 shapes give 80,200 pairs to look at.
void BattleLoad::BruteForcePairs(int frame, PairList& out) const {
    out.clear();
    const std::size_t n = shapes_.size();
    // Placed once per frame; a sphere keeps its radius in halfExtents.x.
    std::vector<engine::OrientedBox> placed(n);
    for (std::size_t i = 0; i < n; ++i) {
        const LoadShape& s = shapes_[i];
        if (s.kind == engine::ShapeKind::Box) {
            placed[i] = engine::PlaceBox(PoseAt(frame, i), s.centre, s.halfExtents);
        } else {
            const engine::Sphere sphere = engine::PlaceSphere(PoseAt(frame, i), s.centre, s.halfExtents.x);
            placed[i].center = sphere.center;
            placed[i].halfExtents.x = sphere.radius;
        }
    }
    auto sphereOf = [&placed](std::size_t i) { return engine::Sphere{placed[i].center, placed[i].halfExtents.x}; };
    for (std::uint32_t i = 0; i < n; ++i) {
        const LoadShape& a = shapes_[i];
        for (std::uint32_t j = i + 1; j < n; ++j) {
            const LoadShape& b = shapes_[j];
            // Two solids are not reported, nor two shapes of one ship. The test for ship >= 0
            // matters because shells, pick-ups and the sea all carry -1 and would otherwise count
            // as one ship.
            if ((!a.trigger && !b.trigger) || (a.ship >= 0 && a.ship == b.ship)) {
                continue;
            }
            bool hit;
            if (a.kind == engine::ShapeKind::Box && b.kind == engine::ShapeKind::Box) {
                hit = engine::BoxBoxOverlap(placed[i], placed[j]);
            } else if (a.kind == engine::ShapeKind::Sphere && b.kind == engine::ShapeKind::Sphere) {
                hit = engine::SphereSphereOverlap(sphereOf(i), sphereOf(j));
            } else if (a.kind == engine::ShapeKind::Sphere) {
                hit = engine::SphereBoxOverlap(sphereOf(i), placed[j]);
            } else {
                // Here a is the box and b the sphere, so the arguments swap to keep the sphere
                // first.
                hit = engine::SphereBoxOverlap(sphereOf(j), placed[i]);
            }
            if (hit) {
                out.emplace_back(i, j);
            }
        }
    }
}

}  // namespace bench
