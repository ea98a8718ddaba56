// An enemy at the end of its chase: parked by the crowd at its stopping
// distance it must still swing its guns onto the player's ship.
#include <cmath>

#include "engine/core/SceneBuilder.h"
#include "game/battle/Enemy.h"
#include "game/battle/ships/ShipsFixture.h"

namespace {

using ships_test::ShipsFixture;

// Degrees between the ship's heading and the line to `target` on the sea.
float BearingError(const engine::Transform& ship, engine::Vec3 target) {
    const engine::Vec3 f = ship.Forward();
    const engine::Vec3 to = target - ship.Position();
    const float a = std::atan2(f.x, f.z) - std::atan2(to.x, to.z);
    return std::abs(glm::degrees(std::atan2(std::sin(a), std::cos(a))));
}

TEST_F(ShipsFixture, AParkedEnemyTurnsOntoThePlayerAtItsTurnRate) {
    struct Case {
        const char* what;
        float beyond;  // metres outside the stopping distance (negative: inside)
        float offDegrees;
    };
    const Case cases[] = {
        {"a hair outside, a little off", 0.0005f, 15.0f},
        {"a hair outside, far off", 0.03f, 60.0f},
        {"well inside", -2.0f, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadBattle(false);
        PlayerControl* player = Player();
        ASSERT_NE(player, nullptr);
        player->SpecialData(100000, 0, 2.0f, 20, 0, 0);  // a sitting target that never fires
        engine::SceneObject* ship = engine::SceneBuilder::Instantiate("EnemyShips/Enemy_00");
        auto* enemy = ship->GetComponent<Enemy>();
        auto* agent = ship->GetComponent<engine::NavMeshAgent>();
        enemy->SpecialData(1000, 8, 120, 0, 2.0f, 12.0f, 0, "EnemyShips/Enemy_00", 10);
        const engine::Vec3 target = player->GetTransform().Position();
        const float distance = agent->stoppingDistance + c.beyond;
        engine::Transform& t = ship->GetTransform();
        t.SetPosition(target + engine::Vec3(0, 0, -distance));
        t.SetRotation(engine::math::FromEuler({0, c.offDegrees, 0}));
        Frames(1);
        const engine::Vec3 parked = t.Position();
        const float start = BearingError(t, target);
        ASSERT_NEAR(start, c.offDegrees, 2.0f);

        // One radian a second: 0.5 s takes about 28.6 degrees off the error.
        Frames(25);
        const float swung = start - BearingError(t, target);
        EXPECT_NEAR(swung, std::min(start, glm::degrees(0.5f)), 2.0f);
        Frames(100);
        EXPECT_LT(BearingError(t, target), 1.0f) << "guns on the target";
        EXPECT_LT(glm::distance(t.Position(), parked), 0.1f) << "it turns where it lies";
    }
}

}  // namespace
