// The swell floating things ride is the one the sea shader draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/render/BuiltinShaders.h"
#include "engine/render/SeaWaves.h"

namespace {

TEST(SeaWavesTest, EverySwellIsTheSeaShadersOwn) {
    const std::string shader = engine::shaders::kSeaVertex;
    for (const engine::SeaSwell& s : engine::kSeaSwells) {
        char term[96];
        std::snprintf(term, sizeof term, "sin(dot(p, vec2(%g, %g)) + u_time * %g) * %g", s.kx, s.kz, s.speed, s.amplitude);
        EXPECT_NE(shader.find(term), std::string::npos) << "the sea shader has no term " << term;
    }
}

TEST(SeaWavesTest, HeightIsTheSumOfTheSwellsScaledByTheWaveHeight) {
    EXPECT_FLOAT_EQ(engine::SeaSurfaceHeight(0, 0, 0, 1), 0.0f);
    // At x = 0, z = 0 each swell stands at sin(speed * t).
    const float t = 0.7f;
    const float expected = 0.55f * std::sin(1.1f * t) + 0.35f * std::sin(1.5f * t) + 0.18f * std::sin(2.3f * t);
    EXPECT_NEAR(engine::SeaSurfaceHeight(0, 0, t, 2.0f), 2.0f * expected, 1e-5);
    EXPECT_FLOAT_EQ(engine::SeaSurfaceHeight(13, -4, t, 0), 0.0f);
}

}  // namespace
