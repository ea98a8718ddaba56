// The render showcase's set piece and its small simulation.
#include "ShowcaseScene.h"

#include "engine/render/MeshFactory.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace showcase {
namespace {

using engine::BlendMode;
using engine::MeshFactory;
using engine::ParticleEmitter;
using engine::ParticleSettings;

// The sea mesh, the island layout in Build and the grid in Render share this size; sea tiles meet
// edge to edge because mesh and grid spacing agree.
constexpr float kTileSize = 60.0f;
constexpr int kTiles = 3;
constexpr float kPi = 3.1415927f;

float DeckHeight(float height, float length, float z) {
    const float t = std::clamp(z / length + 0.5f, 0.0f, 1.0f);
    return height * (1.0f + 0.35f * t * t * t);
}

// One upward burst of 26 drops at time 0, which fade to zero alpha as they grow. The cap of 40
// leaves room above the burst; raising the burst past it needs a higher cap too.
ParticleSettings SplashSettings(std::uint32_t seed) {
    ParticleSettings s;
    s.duration = 0.1f;
    s.bursts = {{0.0f, 26}};
    s.lifetimeMin = 0.8f;
    s.lifetimeMax = 1.3f;
    s.speedMin = 4.0f;
    s.speedMax = 9.0f;
    s.sizeMin = 0.7f;
    s.sizeMax = 1.2f;
    s.shapeRadius = 0.6f;
    s.coneDegrees = 22.0f;
    s.gravity = 13.0f;
    s.colourStart = {1.0f, 1.0f, 1.0f, 0.95f};
    s.colourMid = {0.9f, 0.97f, 1.0f, 0.75f};
    s.colourEnd = {0.85f, 0.95f, 1.0f, 0.0f};
    s.sizeStart = 0.6f;
    s.sizeEnd = 1.8f;
    s.maxParticles = 40;
    s.seed = seed;
    return s;
}

// Sparks for a shell that strikes. Additive blending adds their light to what lies behind, so
// overlapping sparks brighten instead of covering one another.
ParticleSettings HitSettings(std::uint32_t seed) {
    ParticleSettings s;
    s.duration = 0.1f;
    s.bursts = {{0.0f, 22}};
    s.lifetimeMin = 0.3f;
    s.lifetimeMax = 0.7f;
    s.speedMin = 3.0f;
    s.speedMax = 9.0f;
    s.sizeMin = 0.8f;
    s.sizeMax = 1.6f;
    s.gravity = 4.0f;
    s.colourStart = {1.0f, 0.95f, 0.6f, 1.0f};
    s.colourMid = {1.0f, 0.5f, 0.15f, 0.8f};
    s.colourEnd = {0.5f, 0.1f, 0.05f, 0.0f};
    s.sizeEnd = 0.3f;
    s.maxParticles = 32;
    s.blend = BlendMode::Additive;
    s.seed = seed;
    return s;
}

// A muzzle flash: few, large and short-lived particles, gone within about a quarter of a second
// (0.22 s at the longest life).
ParticleSettings FlashSettings(std::uint32_t seed) {
    ParticleSettings s;
    s.duration = 0.05f;
    s.bursts = {{0.0f, 8}};
    s.lifetimeMin = 0.12f;
    s.lifetimeMax = 0.22f;
    s.speedMin = 1.0f;
    s.speedMax = 4.0f;
    s.sizeMin = 1.4f;
    s.sizeMax = 2.2f;
    s.colourStart = {1.0f, 0.95f, 0.7f, 1.0f};
    s.colourMid = {1.0f, 0.7f, 0.3f, 0.8f};
    s.colourEnd = {1.0f, 0.4f, 0.1f, 0.0f};
    s.maxParticles = 12;
    s.blend = BlendMode::Additive;
    s.seed = seed;
    return s;
}

}  // namespace

// Expects a fresh scene, since meshes, islands, ships and shells are appended without clearing.
// The order of the random draws is part of the result: adding or moving one changes everything
// laid out after it. False comes back before any island or ship is placed.
bool ShowcaseScene::Build(engine::Renderer& renderer, const ShowcaseOptions& options) {
    // The shift generator below would stay at zero for good if it started there, so a zero seed
    // becomes 7.
    random_ = options.seed != 0 ? options.seed : 7u;
    // A 32-bit xorshift step on random_, giving a value from 0 up to but not including 1. The top
    // 24 bits are divided by 2^24 = 16777216, which a float holds exactly, so the largest result
    // is just under 1 and does not round up to it.
    auto random01 = [this]() {
        random_ ^= random_ << 13;
        random_ ^= random_ >> 17;
        random_ ^= random_ << 5;
        return static_cast<float>(random_ >> 8) * (1.0f / 16777216.0f);
    };
    auto range = [&](float lo, float hi) { return lo + (hi - lo) * random01(); };

    // Length, beam and height of the three classes. A ship's shipClass indexes this order, and
    // both kLayout and the i % 3 below rely on there being three.
    static constexpr float kClasses[][3] = {{8.0f, 2.1f, 0.8f}, {12.0f, 2.8f, 1.0f}, {16.0f, 3.6f, 1.25f}};
    for (const auto& c : kClasses) {
        ShipClass sc;
        sc.length = c[0];
        sc.beam = c[1];
        sc.height = c[2];
        sc.hull = renderer.AddMesh(MeshFactory::Hull({sc.length, sc.beam, sc.height}));
        // Width, length and height follow the hull's proportions: the smallest class gets about
        // 1.18 by 2.24 by 1.36.
        sc.superstructure = renderer.AddMesh(MeshFactory::Superstructure(sc.beam * 0.56f, sc.length * 0.28f, sc.height * 1.7f));
        classes_.push_back(sc);
    }
    // Turret and barrel are made once at unit size and scaled for each ship in SubmitShip, so the
    // three classes share them.
    turretMesh_ = renderer.AddMesh(MeshFactory::Turret(1.0f, 1.0f));
    barrelMesh_ = renderer.AddMesh(MeshFactory::Barrel(1.0f, 1.0f));
    shellMesh_ = renderer.AddMesh(MeshFactory::Sphere(1.0f, 4, 6, engine::PackRgba(255, 255, 255, 255)));
    coinMesh_ = renderer.AddMesh(MeshFactory::GoldCoin(0.9f, 0.22f));
    crossMesh_ = renderer.AddMesh(MeshFactory::RepairCross(1.8f, 0.4f));
    seaMesh_ = renderer.AddMesh(MeshFactory::SeaTile(kTileSize, 30));
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        engine::IslandParams p;
        // Seeds 1 to 5 land at indices 0 to 4, so this radius equals 7 + index, the figure
        // island.radius is given below. Change both together, or foam and spacing no longer fit
        // the mesh. Seed 3, for example, gives radius 9, height 2.5, 3 rocks and 6 trees.
        p.radius = 6.0f + static_cast<float>(seed);
        p.height = 2.5f + static_cast<float>(seed % 3);
        p.seed = seed * 7919u;
        p.rocks = 3 + static_cast<int>(seed % 3);
        p.trees = 3 + static_cast<int>(seed % 4);
        islandMeshes_.push_back(renderer.AddMesh(MeshFactory::Island(p)));
    }
    // Id 0 stands for a mesh that was not made.
    for (engine::MeshId id : islandMeshes_) {
        if (id == 0) {
            return false;
        }
    }
    if (turretMesh_ == 0 || barrelMesh_ == 0 || shellMesh_ == 0 || seaMesh_ == 0) {
        return false;
    }

    sea_.SetColour({0.04f, 0.3f, 0.5f, 1.0f});
    sea_.SetColour("_ShallowColor", {0.16f, 0.7f, 0.68f, 1.0f});
    sea_.SetColour("_FoamColor", {0.97f, 0.99f, 1.0f, 0.92f});
    sea_.SetColour("_SkyColor", {0.62f, 0.8f, 0.93f, 1.0f});
    sea_.SetFloat("_WaveHeight", 0.55f);
    glow_.SetFloat("_Emission", 0.85f);

    // Islands: one or two per tile, kept clear of the player's start.
    const float span = kTileSize * kTiles;
    for (int tz = 0; tz < kTiles; ++tz) {
        for (int tx = 0; tx < kTiles; ++tx) {
            // Tile centres lie at -60, 0 and 60 on both axes, so the middle tile is centred on the
            // origin, where the player starts.
            const glm::vec3 centre((static_cast<float>(tx) - 1.0f) * kTileSize, 0.0f,
                                   (static_cast<float>(tz) - 1.0f) * kTileSize);
            // The draw is below 1, so doubling and truncating it gives 0 or 1, and the count is 1
            // or 2.
            const int count = 1 + static_cast<int>(random01() * 2.0f);
            for (int i = 0; i < count; ++i) {
                Island island;
                // The modulo keeps the index valid even if the product should round up to the
                // size.
                island.mesh = static_cast<int>(random01() * static_cast<float>(islandMeshes_.size())) %
                              static_cast<int>(islandMeshes_.size());
                island.radius = 7.0f + static_cast<float>(island.mesh);
                island.turn = range(0.0f, 2.0f * kPi);
                // One draw a statement, so every compiler lays the sea out
                // alike: z before x, as it has always been drawn.
                const float offsetZ = range(-20.0f, 20.0f);
                const float offsetX = range(-20.0f, 20.0f);
                island.position = centre + glm::vec3(offsetX, 0.0f, offsetZ);
                // Leaves 24 units between the origin and the shore: an island of radius 9 must
                // stand more than 33 away. Offsets in the middle tile reach about 28.3 at most,
                // short of the 31 the smallest island needs, so that tile stays open sea. A
                // rejected island has still used its draws.
                if (glm::length(island.position) > 24.0f + island.radius) {
                    islands_.push_back(island);
                }
            }
        }
    }

    // Settings common to the ships' wakes; the widths are filled in per ship from its beam. At the
    // player's speed of 3, a life of 2.6 s covers 7.8 units, so points a unit apart stay well
    // below the limit of 40.
    engine::TrailSettings wake;
    wake.time = 2.6f;
    wake.minVertexDistance = 1.0f;
    wake.colourStart = {1.0f, 1.0f, 1.0f, 0.55f};
    wake.colourEnd = {1.0f, 1.0f, 1.0f, 0.0f};
    wake.maxPoints = 40;
    wake.flat = true;
    // Columns are x, z, heading and class. Row 0 is the player at the origin, and row 2 is the
    // ship that Advance sets on fire.
    static constexpr float kLayout[][4] = {{0.0f, 0.0f, 0.0f, 1.0f},    {-15.0f, 19.0f, 2.3f, 0.0f},
                                           {15.0f, 21.0f, -2.6f, 2.0f}, {24.0f, 2.0f, -1.9f, 0.0f},
                                           {-23.0f, 4.0f, 1.6f, 1.0f},  {3.0f, 34.0f, 3.0f, 2.0f},
                                           {-6.0f, -8.0f, 0.3f, 0.0f}};
    // At least one ship is made whatever is asked for, so index 0, the default shooter and target
    // of a shell, exists.
    const int shipCount = std::max(options.ships, 1);
    for (int i = 0; i < shipCount; ++i) {
        Ship ship;
        if (i < static_cast<int>(std::size(kLayout))) {
            ship.position = {kLayout[i][0], 0.0f, kLayout[i][1]};
            ship.heading = kLayout[i][2];
            ship.shipClass = static_cast<int>(kLayout[i][3]);
        } else {
            // Values in a braced list are evaluated left to right, so x is drawn before z with any
            // compiler. Both lie within 81 units of the origin (0.45 of the 180-unit span).
            ship.position = {range(-span * 0.45f, span * 0.45f), 0.0f, range(-span * 0.45f, span * 0.45f)};
            ship.heading = range(0.0f, 2.0f * kPi);
            ship.shipClass = i % 3;
        }
        ship.player = i == 0;
        ship.speed = ship.player ? 3.0f : 2.0f + 0.3f * static_cast<float>(i % 4);
        ship.colour = ship.player ? glm::vec4(0.3f, 0.52f, 0.95f, 1.0f)
                      : (i % 2 == 1) ? glm::vec4(0.92f, 0.2f, 0.16f, 1.0f)
                                     : glm::vec4(0.42f, 0.24f, 0.26f, 1.0f);
        // Ship 2 is nearly sunk to match the fire and smoke Advance places on it. The others draw
        // a value between 0.35 and 0.95; the player and ship 2 use no draw.
        ship.health = ship.player ? 0.8f : (i == 2 ? 0.15f : 0.35f + 0.6f * range(0.0f, 1.0f));
        const ShipClass& sc = classes_[static_cast<std::size_t>(ship.shipClass)];
        engine::TrailSettings w = wake;
        // The wake starts a little narrower than the hull and spreads as it ages: for a beam of
        // 2.8, from 2.52 to 8.4.
        w.widthStart = sc.beam * 0.9f;
        w.widthEnd = sc.beam * 3.0f;
        ship.wake = engine::Trail(w);
        ships_.push_back(std::move(ship));
    }

    engine::TrailSettings trail;
    trail.time = 0.45f;
    trail.minVertexDistance = 0.5f;
    trail.widthStart = 0.5f;
    trail.widthEnd = 0.05f;
    trail.colourStart = {1.0f, 0.92f, 0.65f, 0.95f};
    trail.colourEnd = {1.0f, 0.55f, 0.25f, 0.0f};
    trail.maxPoints = 24;
    trail.blend = BlendMode::Additive;
    for (int i = 0; i < options.shells; ++i) {
        Shell shell;
        shell.trail = engine::Trail(trail);
        // A lone ship keeps shooter and target at 0. The test also keeps the modulo by shipCount -
        // 1 below from dividing by zero.
        if (shipCount > 1) {
            // In the set piece the player fires at everyone and everyone fires back.
            const bool fromPlayer = i % 2 == 0 || shipCount <= 7 ? i % 3 != 2 : false;
            // Picks a ship from 1 to shipCount - 1, never the player. The cast and modulo bind
            // before the addition.
            const int other = 1 + static_cast<int>(random01() * static_cast<float>(shipCount - 1)) % (shipCount - 1);
            shell.shooter = fromPlayer ? 0 : other;
            shell.target = fromPlayer ? other : 0;
            // Larger battles are a free-for-all. The target is 1 to 5 places after the shooter,
            // wrapping round; with at least 8 ships that cannot come back to the shooter. The draw
            // for other is made before this in either case.
            if (shipCount > 7) {
                shell.shooter = static_cast<int>(random01() * static_cast<float>(shipCount)) % shipCount;
                shell.target = (shell.shooter + 1 + static_cast<int>(random01() * 5.0f)) % shipCount;
            }
        }
        shell.hits = random01() < 0.5f;
        shell.flight = range(1.1f, 1.7f);
        // Launch times lie in the past, up to one flight ago, so the scene opens with shells
        // spread along their paths. With a flight of 1.4 and a launch at -0.7, a shell is halfway
        // at time 0.
        shell.launch = -range(0.0f, shell.flight);
        // Needs the ships placed and the shell's shooter, target, hits, flight and launch already
        // set, as it aims from them.
        LaunchShell(shell);
        shells_.push_back(std::move(shell));
    }

    // Twelve emitters of each kind are made up front and reused in turn; differing seeds keep
    // neighbouring bursts from looking alike.
    for (std::uint32_t i = 0; i < 12; ++i) {
        splashes_.emplace_back(SplashSettings(101 + i));
        hits_.emplace_back(HitSettings(201 + i));
        flashes_.emplace_back(FlashSettings(301 + i));
    }

    ParticleSettings fire;
    fire.duration = 2.0f;
    fire.looping = true;
    fire.playOnStart = true;
    fire.rate = 45.0f;
    fire.lifetimeMin = 0.5f;
    fire.lifetimeMax = 0.9f;
    fire.speedMin = 1.0f;
    fire.speedMax = 3.5f;
    fire.sizeMin = 1.3f;
    fire.sizeMax = 2.3f;
    fire.shapeRadius = 1.6f;
    fire.coneDegrees = 35.0f;
    fire.colourStart = {1.0f, 0.9f, 0.45f, 1.0f};
    fire.colourMid = {1.0f, 0.45f, 0.1f, 0.85f};
    fire.colourEnd = {0.4f, 0.1f, 0.05f, 0.0f};
    fire.sizeEnd = 0.4f;
    fire.blend = BlendMode::Additive;
    fire.seed = 11;
    // The emitter gets its place in Advance, which moves it with ship 2.
    fire_ = ParticleEmitter(fire);

    ParticleSettings smoke;
    smoke.duration = 3.0f;
    smoke.looping = true;
    smoke.playOnStart = true;
    smoke.rate = 16.0f;
    smoke.lifetimeMin = 2.6f;
    smoke.lifetimeMax = 3.6f;
    smoke.speedMin = 2.0f;
    smoke.speedMax = 3.5f;
    smoke.sizeMin = 1.6f;
    smoke.sizeMax = 2.6f;
    smoke.shapeRadius = 1.2f;
    smoke.coneDegrees = 18.0f;
    smoke.direction = {0.15f, 1.0f, 0.1f};
    smoke.drag = 0.25f;
    smoke.colourStart = {0.22f, 0.21f, 0.2f, 0.85f};
    smoke.colourMid = {0.3f, 0.3f, 0.31f, 0.6f};
    smoke.colourEnd = {0.45f, 0.46f, 0.48f, 0.0f};
    smoke.sizeEnd = 3.2f;
    // Above what the rate can keep alive: 16 a second for at most 3.6 s is about 58 particles.
    smoke.maxParticles = 80;
    smoke.seed = 13;
    smoke_ = ParticleEmitter(smoke);

    ParticleSettings sparkle;
    sparkle.duration = 1.0f;
    sparkle.looping = true;
    sparkle.playOnStart = true;
    sparkle.rate = 14.0f;
    sparkle.lifetimeMin = 0.6f;
    sparkle.lifetimeMax = 1.0f;
    sparkle.speedMin = 0.3f;
    sparkle.speedMax = 0.9f;
    sparkle.sizeMin = 0.35f;
    sparkle.sizeMax = 0.6f;
    sparkle.shapeRadius = 1.1f;
    sparkle.colourStart = {1.0f, 0.95f, 0.5f, 1.0f};
    sparkle.colourMid = {1.0f, 0.85f, 0.3f, 0.9f};
    sparkle.colourEnd = {1.0f, 0.8f, 0.2f, 0.0f};
    sparkle.blend = BlendMode::Additive;
    sparkle.seed = 17;
    sparkle_ = ParticleEmitter(sparkle);
    coinPosition_ = {-7.0f, 1.4f, 11.0f};
    crossPosition_ = {8.0f, 1.4f, 8.0f};
    return true;
}

// Places a ship with its bob and roll at the current time. Position feeds the phase, so ships
// apart do not rock in step. The roll is multiplied in last and so acts first on the model, about
// the ship's own length axis, before it is turned to its heading. GunPosition uses the same
// matrix, so shells leave from the ship as drawn.
glm::mat4 ShowcaseScene::ShipMatrix(const Ship& ship) const {
    const float phase = ship.position.x * 0.37f + ship.position.z * 0.21f;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), ship.position + glm::vec3(0.0f, 0.08f * std::sin(time_ * 1.7f + phase), 0.0f));
    m = glm::rotate(m, ship.heading, glm::vec3(0.0f, 1.0f, 0.0f));
    m = glm::rotate(m, 0.035f * std::sin(time_ * 1.3f + phase), glm::vec3(0.0f, 0.0f, 1.0f));
    return m;
}

// World position of a muzzle: groups 0 and 1 are forward, 2 is aft. The fractions 0.3, 0.17 and
// -0.32 must match kGroups in SubmitShip. The point is moved 0.12 of the length outward, astern
// for group 2; on the 16-unit class group 0 ends at z = 4.8 + 1.92 = 6.72.
glm::vec3 ShowcaseScene::GunPosition(const Ship& ship, int group) const {
    const ShipClass& sc = classes_[static_cast<std::size_t>(ship.shipClass)];
    const float z = group == 0 ? 0.3f * sc.length : group == 1 ? 0.17f * sc.length : -0.32f * sc.length;
    const float y = DeckHeight(sc.height, sc.length, z) + sc.height * (group == 1 ? 0.9f : 0.4f);
    return glm::vec3(ShipMatrix(ship) * glm::vec4(0.0f, y, z + (group == 2 ? -1.0f : 1.0f) * sc.length * 0.12f, 1.0f));
}

// Aims a shell and restarts its trail. Variation comes from the launch time instead of random_,
// which is not touched after Build, so a run depends on the seed and the steps taken.
void ShowcaseScene::LaunchShell(Shell& shell) {
    if (ships_.empty()) {
        shell.inFlight = false;
        return;
    }
    const Ship& shooter = ships_[static_cast<std::size_t>(shell.shooter)];
    const Ship& target = ships_[static_cast<std::size_t>(shell.target)];
    // The tenths of the launch time pick the gun: 3.35 gives 33, odd, so the forward group 0; 3.27
    // gives 32, even, so the aft group 2.
    shell.from = GunPosition(shooter, static_cast<int>(shell.launch * 10.0f) & 1 ? 0 : 2);
    // Aims where the target will be if it holds its course: at speed 2.3 and a flight of 1.5 s,
    // 3.45 units ahead.
    const float lead = target.speed * shell.flight;
    glm::vec3 aim = target.position + glm::vec3(std::sin(target.heading), 0.0f, std::cos(target.heading)) * lead;
    if (!shell.hits) {
        // Longer flights stray further: 1.5 s allows up to 5.75 units along each axis.
        const float miss = shell.flight * 2.5f + 2.0f;
        aim += glm::vec3(std::sin(shell.launch * 7.3f) * miss, 0.0f, std::cos(shell.launch * 5.1f) * miss);
    }
    shell.to = aim + glm::vec3(0.0f, shell.hits ? 1.0f : 0.0f, 0.0f);
    shell.inFlight = true;
    // Without clearing, the ribbon would join the last impact to the new muzzle.
    shell.trail.Clear();
    shell.trail.SetEmitting(true);
}

// Plays sparks or a splash where the shell came down. The counter runs on and its remainder picks
// the emitter, so the thirteenth burst takes over the first one again.
void ShowcaseScene::Impact(const Shell& shell) {
    if (shell.hits) {
        ParticleEmitter& e = hits_[nextHit_++ % hits_.size()];
        e.SetPosition(shell.to);
        e.Play();
    } else {
        ParticleEmitter& e = splashes_[nextSplash_++ % splashes_.size()];
        e.SetPosition(shell.to);
        e.Play();
    }
}

// One simulation step. Ships move before shells, so a shell launched now aims from this step's
// positions, and the emitters come last, so a burst started in this step is updated in it as well.
void ShowcaseScene::Advance(float dt) {
    time_ += dt;
    for (Ship& ship : ships_) {
        const glm::vec3 forward(std::sin(ship.heading), 0.0f, std::cos(ship.heading));
        ship.position += forward * ship.speed * dt;
        // The player holds a straight course. The others turn 0.05 radians a second, a wide
        // circle: at speed 2 its radius is 40 units.
        if (!ship.player) {
            ship.heading += 0.05f * dt;
        }
        const ShipClass& sc = classes_[static_cast<std::size_t>(ship.shipClass)];
        ship.wake.Update(ship.position - forward * (sc.length * 0.45f) + glm::vec3(0.0f, 0.05f, 0.0f), dt);
    }
    for (Shell& shell : shells_) {
        const float u = (time_ - shell.launch) / shell.flight;
        if (shell.inFlight && u >= 1.0f) {
            Impact(shell);
            shell.inFlight = false;
            shell.trail.SetEmitting(false);
            // Reloading takes 0.2 to 0.6 s depending on the target's index. As this lies ahead of
            // time_, the launch branch waits for a later step.
            shell.launch = time_ + 0.2f + 0.1f * static_cast<float>(shell.target % 5);
        } else if (!shell.inFlight && time_ >= shell.launch) {
            LaunchShell(shell);
            // Beyond 20 shells, flashes are kept for the player's guns, so the twelve emitters are
            // not claimed by everyone at once.
            if (shell.shooter == 0 || shells_.size() <= 20) {
                ParticleEmitter& flash = flashes_[nextFlash_++ % flashes_.size()];
                flash.SetPosition(shell.from);
                flash.Play();
            }
        }
        if (shell.inFlight) {
            // Worked out afresh, since a launch just above has changed the shell's times since u
            // was taken.
            const float t = std::clamp((time_ - shell.launch) / shell.flight, 0.0f, 1.0f);
            // The factor 4t(1 - t) is 0 at both ends and 1 halfway, so the path peaks at 0.18 of
            // its length above the straight line: 5.4 units for a 30-unit shot.
            const float arc = glm::length(shell.to - shell.from) * 0.18f;
            shell.trail.Update(glm::mix(shell.from, shell.to, t) + glm::vec3(0.0f, arc * 4.0f * t * (1.0f - t), 0.0f), dt);
        } else {
            // A landed shell no longer emits, but its trail still needs updates to age and fade.
            shell.trail.Update(shell.to, dt);
        }
    }
    for (auto* group : {&splashes_, &hits_, &flashes_}) {
        for (ParticleEmitter& e : *group) {
            e.Update(dt);
        }
    }
    if (ships_.size() > 2) {
        const Ship& burning = ships_[2];
        fire_.SetPosition(burning.position + glm::vec3(0.0f, 1.6f, 0.0f));
        smoke_.SetPosition(burning.position + glm::vec3(0.0f, 2.4f, 0.0f));
    }
    fire_.Update(dt);
    smoke_.Update(dt);
    sparkle_.SetPosition(coinPosition_);
    sparkle_.Update(dt);
}

void ShowcaseScene::PlayUntil(float seconds) {
    constexpr float kStep = 1.0f / 30.0f;
    // The half step absorbs rounding in the summed time. For 1 second it stops after 30 steps even
    // if the sum falls a hair short of 1. A time already passed does nothing.
    while (time_ + kStep * 0.5f < seconds) {
        Advance(kStep);
    }
}

void ShowcaseScene::SubmitShip(engine::Renderer& renderer, const Ship& ship) const {
    const ShipClass& sc = classes_[static_cast<std::size_t>(ship.shipClass)];
    const glm::mat4 m = ShipMatrix(ship);
    renderer.DrawMesh(sc.hull, lit_, m, ship.colour);
    // Sunk 0.05 into the deck so no gap shows, and set slightly aft of amidships.
    renderer.DrawMesh(sc.superstructure, lit_,
                      glm::translate(m, {0.0f, DeckHeight(sc.height, sc.length, 0.0f) - 0.05f, -0.05f * sc.length}),
                      ship.colour);
    const float turretRadius = sc.beam * 0.24f;
    const float turretHeight = sc.height * 0.5f;
    // Columns are the place along the hull, the lift in hull heights, and 1 for a group facing
    // astern. Keep the first column in step with GunPosition.
    static constexpr float kGroups[][3] = {{0.3f, 0.0f, 0.0f}, {0.17f, 0.5f, 0.0f}, {-0.32f, 0.0f, 1.0f}};
    for (const auto& g : kGroups) {
        const float z = g[0] * sc.length;
        const float y = DeckHeight(sc.height, sc.length, z) + g[1] * sc.height - 0.05f;
        glm::mat4 t = glm::translate(m, {0.0f, y, z});
        if (g[2] > 0.5f) {
            t = glm::rotate(t, kPi, glm::vec3(0.0f, 1.0f, 0.0f));
        }
        // The turret mesh serves again, moved down by the lift and scaled to that height, so it
        // fills the space between deck and gun house.
        if (g[1] > 0.0f) {
            // The raised gun house stands on a barbette.
            renderer.DrawMesh(turretMesh_, lit_,
                              glm::scale(glm::translate(t, {0.0f, -g[1] * sc.height, 0.0f}),
                                         {turretRadius * 0.8f, g[1] * sc.height, turretRadius * 0.8f}),
                              ship.colour);
        }
        renderer.DrawMesh(turretMesh_, lit_, glm::scale(t, {turretRadius, turretHeight, turretRadius}), ship.colour);
        for (float side : {-1.0f, 1.0f}) {
            // Built from t before the turret's scale, so barrel size and spacing are not stretched
            // by it, while the aft group's half turn still applies.
            const glm::mat4 b = glm::translate(t, {side * turretRadius * 0.35f, turretHeight * 0.5f, turretRadius * 0.5f});
            renderer.DrawMesh(barrelMesh_, lit_, glm::scale(b, {sc.beam * 0.045f, sc.beam * 0.045f, sc.length * 0.14f}));
        }
    }
}

// Collects the bars in ui_ and submits them in one draw. Clearing the vector keeps its storage for
// the next frame.
void ShowcaseScene::SubmitHealthBars(engine::Renderer& renderer, const engine::PerspectiveCamera& camera) {
    ui_.clear();
    // Sizes are meant for a 720-pixel-high view; at 1080 the scale is 1.5 and a bar measures 96 by
    // 13.5 pixels.
    const float scale = static_cast<float>(camera.ViewportHeight()) / 720.0f;
    auto quad = [&](float x0, float y0, float x1, float y1, std::uint32_t rgba) {
        const engine::UiVertex a{x0, y0, 0.0f, 0.0f, rgba};
        const engine::UiVertex b{x1, y0, 1.0f, 0.0f, rgba};
        const engine::UiVertex c{x1, y1, 1.0f, 1.0f, rgba};
        const engine::UiVertex d{x0, y1, 0.0f, 1.0f, rgba};
        // Two triangles sharing the diagonal from a to c.
        ui_.insert(ui_.end(), {a, b, c, a, c, d});
    };
    for (const Ship& ship : ships_) {
        const ShipClass& sc = classes_[static_cast<std::size_t>(ship.shipClass)];
        const glm::vec3 screen = camera.WorldToScreen(ship.position + glm::vec3(0.0f, 4.0f + sc.height * 2.5f, 2.5f));
        if (screen.z <= 0.0f) {
            continue;
        }
        const float w = 64.0f * scale;
        const float h = 9.0f * scale;
        const float x0 = screen.x - w * 0.5f;
        const float y0 = screen.y - h * 0.5f;
        const float border = std::max(1.0f, 1.5f * scale);
        // The dark backing goes in before the fill, which must lie on top of it.
        quad(x0 - border, y0 - border, x0 + w + border, y0 + h + border, engine::PackRgba(16, 20, 28, 210));
        const std::uint32_t fill = ship.player ? engine::PackRgba(90, 225, 110, 255) : engine::PackRgba(240, 72, 60, 255);
        // The fill shrinks from the right: health 0.8 covers 51.2 of 64 pixels.
        quad(x0, y0, x0 + w * ship.health, y0 + h, fill);
    }
    renderer.DrawUi(ui_, renderer.WhiteTexture());
}

// Draws the state Advance left behind without moving it on; ui_ is the one member it changes.
void ShowcaseScene::Render(engine::Renderer& renderer, int width, int height) {
    renderer.BeginFrame(width, height, time_);
    const glm::vec3 focus = ships_.empty() ? glm::vec3(0.0f) : ships_.front().position;
    engine::PerspectiveCamera camera;
    camera.SetViewport(width, height);
    camera.SetFieldOfView(50.0f);
    camera.SetClipPlanes(0.5f, 400.0f);
    // The view follows the player's position but not its heading, always looking along +z from
    // behind and above.
    camera.LookAt(focus + glm::vec3(0.0f, 34.0f, -27.0f), focus + glm::vec3(0.0f, 0.0f, 5.0f));
    renderer.SetCamera(camera);
    renderer.SetLighting(engine::SceneLighting{});

    // The sea grid follows the player's tile.
    const glm::vec3 tileOrigin(std::round(focus.x / kTileSize) * kTileSize, 0.0f,
                               std::round(focus.z / kTileSize) * kTileSize);
    engine::SeaFoam foam;
    for (const Island& island : islands_) {
        foam.AddIsland({island.position.x, island.position.z, island.radius * 0.95f});
    }
    for (const Ship& ship : ships_) {
        const ShipClass& sc = classes_[static_cast<std::size_t>(ship.shipClass)];
        const glm::vec3 forward(std::sin(ship.heading), 0.0f, std::cos(ship.heading));
        const glm::vec3 bow = ship.position + forward * (sc.length * 0.5f);
        const glm::vec3 stern = ship.position - forward * (sc.length * 0.5f);
        foam.AddWake({bow.x, bow.z, sc.beam * 0.75f, 0.7f});
        foam.AddWake({stern.x, stern.z, sc.beam * 1.0f, 0.9f});
        // The older wake spreads and fades.
        const std::vector<engine::TrailPoint>& wake = ship.wake.Points();
        const float life = ship.wake.Settings().time;
        // Samples the points 3, 6 and 9 places before the newest; the size test stops short wakes
        // from being read before their start. At half the wake's life the width is 1.6 beams and
        // the strength 0.425.
        for (std::size_t back = 3; back < wake.size() && back <= 9; back += 3) {
            const engine::TrailPoint& p = wake[wake.size() - 1 - back];
            const float age = ship.wake.AgeOf(p);
            foam.AddWake({p.position.x, p.position.z, sc.beam * (1.0f + 1.2f * age / life), 0.85f * (1.0f - age / life)});
        }
    }
    renderer.SetSeaFoam(foam);
    for (int tz = -1; tz <= 1; ++tz) {
        for (int tx = -1; tx <= 1; ++tx) {
            renderer.DrawMesh(seaMesh_, sea_,
                              glm::translate(glm::mat4(1.0f), tileOrigin + glm::vec3(static_cast<float>(tx) * kTileSize, 0.0f,
                                                                                     static_cast<float>(tz) * kTileSize)));
        }
    }
    for (const Island& island : islands_) {
        renderer.DrawMesh(islandMeshes_[static_cast<std::size_t>(island.mesh)], lit_,
                          glm::rotate(glm::translate(glm::mat4(1.0f), island.position), island.turn, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    for (const Ship& ship : ships_) {
        SubmitShip(renderer, ship);
        renderer.DrawTrail(ship.wake);
    }
    for (const Shell& shell : shells_) {
        renderer.DrawTrail(shell.trail);
        // The newest trail point serves as the shell's position, so an empty trail has to be
        // skipped before back() is called.
        if (!shell.inFlight || shell.trail.Points().empty()) {
            continue;
        }
        const glm::vec3 head = shell.trail.Points().back().position;
        renderer.DrawMesh(shellMesh_, glow_, glm::scale(glm::translate(glm::mat4(1.0f), head), glm::vec3(0.32f)),
                          {1.0f, 0.78f, 0.3f, 1.0f});
    }
    const float spin = time_ * 2.0f;
    const float bob = 0.25f * std::sin(time_ * 2.5f);
    renderer.DrawMesh(coinMesh_, lit_,
                      glm::rotate(glm::translate(glm::mat4(1.0f), coinPosition_ + glm::vec3(0.0f, bob, 0.0f)), spin,
                                  glm::vec3(0.0f, 1.0f, 0.0f)));
    // Turns and bobs opposite to the coin, so the two pick-ups do not move as one.
    renderer.DrawMesh(crossMesh_, lit_,
                      glm::rotate(glm::translate(glm::mat4(1.0f), crossPosition_ - glm::vec3(0.0f, bob, 0.0f)), -spin,
                                  glm::vec3(0.0f, 1.0f, 0.0f)));
    for (auto* group : {&splashes_, &hits_, &flashes_}) {
        for (const ParticleEmitter& e : *group) {
            renderer.DrawParticles(e);
        }
    }
    renderer.DrawParticles(smoke_);
    renderer.DrawParticles(fire_);
    renderer.DrawParticles(sparkle_);
    SubmitHealthBars(renderer, camera);
    renderer.EndFrame();
}

}  // namespace showcase
