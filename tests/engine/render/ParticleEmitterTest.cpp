// Particle emission over time: duration, looping, bursts, rate, stop.
#include "engine/core/Log.h"
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

ParticleSettings Fixed(float duration, bool looping, float rate, float lifetime) {
    ParticleSettings s;
    s.duration = duration;
    s.looping = looping;
    s.rate = rate;
    s.lifetimeMin = lifetime;
    s.lifetimeMax = lifetime;
    s.maxParticles = 1000;
    return s;
}

void Simulate(ParticleEmitter& e, float seconds, float step = 0.02f) {
    for (float t = 0.0f; t < seconds - step * 0.5f; t += step) {
        e.Update(step);
    }
}

TEST(ParticleEmitter, PlaysForItsDurationThenUntilTheLastParticleDies) {
    struct Case {
        float duration;
        float lifetime;
    };
    for (const Case c : {Case{1.0f, 0.5f}, Case{0.3f, 1.2f}, Case{2.0f, 0.1f}}) {
        ParticleEmitter e(Fixed(c.duration, false, 50.0f, c.lifetime));
        EXPECT_FALSE(e.IsPlaying());
        e.Play();
        Simulate(e, c.duration - 0.04f);
        EXPECT_TRUE(e.IsEmitting()) << "duration " << c.duration;
        Simulate(e, 0.06f);
        EXPECT_FALSE(e.IsEmitting()) << "duration " << c.duration;
        EXPECT_TRUE(e.IsPlaying()) << "particles still alive";
        Simulate(e, c.lifetime + 0.04f);
        EXPECT_FALSE(e.IsPlaying()) << "duration " << c.duration << " lifetime " << c.lifetime;
        EXPECT_EQ(e.LiveCount(), 0u);
    }
}

TEST(ParticleEmitter, EmitsRateAndBurstsExactlyPerCycle) {
    ParticleSettings s = Fixed(1.0f, true, 0.0f, 10.0f);
    s.bursts = {{0.5f, 7}, {0.0f, 5}};
    ParticleEmitter bursts(s);
    bursts.Play();
    Simulate(bursts, 0.9f, 0.1f);
    EXPECT_EQ(bursts.LiveCount(), 12u);
    Simulate(bursts, 0.2f, 0.1f);  // a looping emitter starts its next cycle with its bursts again
    EXPECT_EQ(bursts.LiveCount(), 17u);
    EXPECT_TRUE(bursts.IsEmitting());

    // A rate carries its fractions over between frames of any length.
    for (float step : {0.1f, 0.013f, 0.25f}) {
        ParticleEmitter rate(Fixed(4.0f, false, 30.0f, 10.0f));
        rate.Play();
        Simulate(rate, 2.0f, step);
        EXPECT_NEAR(static_cast<double>(rate.LiveCount()), 60.0, 1.0) << "step " << step;
    }
}

TEST(ParticleEmitter, StopAndLimits) {
    ParticleSettings s = Fixed(5.0f, true, 1000.0f, 2.0f);
    s.maxParticles = 40;
    ParticleEmitter e(s);
    e.Play();
    Simulate(e, 0.5f);
    EXPECT_EQ(e.LiveCount(), 40u);
    e.Stop();
    EXPECT_FALSE(e.IsEmitting());
    EXPECT_FALSE(e.IsPlaying());
    EXPECT_TRUE(e.IsAlive()) << "stopped particles fade out on their own";
    Simulate(e, 0.1f);
    EXPECT_EQ(e.LiveCount(), 40u) << "a stopped emitter emits nothing";
    e.Stop(true);
    EXPECT_FALSE(e.IsAlive());

    LogCapture log;
    ParticleSettings bad = Fixed(0.0f, false, 10.0f, 1.0f);
    bad.maxParticles = 0;
    ParticleEmitter fixedUp(bad);
    EXPECT_FLOAT_EQ(fixedUp.Settings().duration, 1.0f);
    EXPECT_EQ(fixedUp.Settings().maxParticles, 1);
    EXPECT_TRUE(log.Contains("duration"));
}

// An emitter that follows an object asks where it is only on the steps that
// place new particles, and those start from the place it gives then.
TEST(ParticleEmitter, AsksItsPoseSourceOnlyWhenItEmits) {
    struct Follow {
        glm::vec3 at{0.0f};
        int asked = 0;
        static void Pose(const void* self, glm::vec3& position, glm::vec3& direction) {
            auto& f = *const_cast<Follow*>(static_cast<const Follow*>(self));
            ++f.asked;
            position = f.at;
            direction = {1.0f, 0.0f, 0.0f};
        }
    } follow;
    ParticleSettings s = Fixed(1.0f, false, 0.0f, 5.0f);
    s.bursts = {{0.11f, 3}, {0.51f, 2}};
    s.speedMin = s.speedMax = 0.0f;
    ParticleEmitter e(s);
    e.SetPoseSource({&Follow::Pose, &follow});
    e.Play();
    for (int frame = 0; frame < 60; ++frame) {
        follow.at = {static_cast<float>(frame), 0.0f, 0.0f};
        e.Update(0.02f);
    }
    EXPECT_EQ(follow.asked, 2) << "once for each burst";
    ASSERT_EQ(e.LiveCount(), 5u);
    // Bursts at 0.11 s and 0.51 s fall in the steps of frames 5 and 25.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(e.PositionAt(e.Particles()[i]).x, 5.0f) << i;
    for (std::size_t i = 3; i < 5; ++i) EXPECT_FLOAT_EQ(e.PositionAt(e.Particles()[i]).x, 25.0f) << i;
}

TEST(ParticleEmitter, GravityColourAndSizeOverLife) {
    ParticleSettings s = Fixed(0.1f, false, 0.0f, 1.0f);
    s.bursts = {{0.0f, 1}};
    s.speedMin = s.speedMax = 0.0f;
    s.gravity = 10.0f;
    s.colourStart = {1.0f, 0.0f, 0.0f, 1.0f};
    s.colourMid = {0.0f, 1.0f, 0.0f, 1.0f};
    s.colourEnd = {0.0f, 0.0f, 1.0f, 0.0f};
    s.sizeMin = s.sizeMax = 2.0f;
    s.sizeStart = 1.0f;
    s.sizeEnd = 3.0f;
    ParticleEmitter e(s);
    e.SetPosition({0.0f, 5.0f, 0.0f});
    e.Play();
    e.Update(0.01f);
    Simulate(e, 0.49f, 0.01f);
    ASSERT_EQ(e.LiveCount(), 1u);
    const Particle& p = e.Particles().front();
    EXPECT_LT(e.PositionAt(p).y, 5.0f - 0.9f);
    EXPECT_NEAR(e.ColourAt(p).g, 1.0f, 0.05f);
    EXPECT_NEAR(e.SizeAt(p), 4.0f, 0.1f);
}

// A particle's flight under gravity and drag, whatever the frame rate: the
// place after 0.9 s is the motion's own, worked out here in double, at 30,
// 60 and 144 frames a second and with frames of uneven length.
TEST(ParticleEmitter, FliesTheSameAtEveryFrameRate) {
    ParticleSettings s = Fixed(0.01f, false, 0.0f, 5.0f);
    s.bursts = {{0.0f, 1}};
    s.speedMin = s.speedMax = 10.0f;
    s.direction = {0.6f, 0.8f, 0.0f};
    s.coneDegrees = 0.0f;
    s.gravity = 9.0f;
    struct Case {
        float drag;
        std::vector<float> steps;  // repeated until 0.9 s
    };
    for (const Case& c : {Case{0.0f, {1.0f / 30.0f}}, Case{1.5f, {1.0f / 60.0f}}, Case{1.5f, {1.0f / 144.0f}},
                          Case{4.0f, {0.031f, 0.002f, 0.012f}}, Case{0.0004f, {1.0f / 60.0f}}}) {
        s.drag = c.drag;
        ParticleEmitter e(s);
        e.SetPosition({1.0f, 2.0f, 3.0f});
        e.Play();
        // The first step gives birth; the clock of the flight starts there.
        e.Update(c.steps.front());
        double flown = 0.0;
        for (std::size_t i = 0; flown < 0.9 - 1e-6; ++i) {
            const float dt = std::min(c.steps[i % c.steps.size()], static_cast<float>(0.9 - flown));
            e.Update(dt);
            flown += dt;
        }
        ASSERT_EQ(e.LiveCount(), 1u);
        const double k = c.drag, g = 9.0, t = 0.9;
        const double reach = k > 0 ? (1.0 - std::exp(-k * t)) / k : t;
        const double sag = k > 0 ? (t - reach) / k : t * t / 2.0;
        const glm::vec3 at = e.PositionAt(e.Particles().front());
        EXPECT_NEAR(at.x, 1.0 + 6.0 * reach, 1e-4) << "drag " << c.drag;
        EXPECT_NEAR(at.y, 2.0 + 8.0 * reach - g * sag, 1e-4) << "drag " << c.drag;
        EXPECT_FLOAT_EQ(at.z, 3.0f);
    }
}

// A long-running effect reuses the room of particles whose life is over and
// keeps their ages exact as its clock runs on for minutes.
TEST(ParticleEmitter, RunsForMinutesInItsOwnRoom) {
    ParticleSettings s = Fixed(1.0f, true, 90.0f, 0.5f);
    s.maxParticles = 50;
    ParticleEmitter e(s);
    e.Play();
    for (int frame = 0; frame < 60 * 600; ++frame) {
        e.Update(1.0f / 60.0f);
        ASSERT_LE(e.Particles().size(), 50u) << "frame " << frame;
    }
    EXPECT_NEAR(static_cast<double>(e.LiveCount()), 45.0, 2.0) << "90 a second living half a second";
    for (const Particle& p : e.Particles()) {
        if (!e.IsLive(p)) continue;
        EXPECT_GE(e.AgeOf(p), 0.0f);
        EXPECT_LT(e.AgeOf(p), 0.5f);
    }
    e.Stop();
    Simulate(e, 0.52f);
    EXPECT_FALSE(e.IsAlive());
    EXPECT_TRUE(e.Particles().empty()) << "an ended effect clears its room";
}

}  // namespace
}  // namespace engine
