// Particle emission over time: duration, looping, bursts, rate, stop.
#include "engine/core/Log.h"
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>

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
        EXPECT_TRUE(e.Particles().empty());
    }
}

TEST(ParticleEmitter, EmitsRateAndBurstsExactlyPerCycle) {
    ParticleSettings s = Fixed(1.0f, true, 0.0f, 10.0f);
    s.bursts = {{0.5f, 7}, {0.0f, 5}};
    ParticleEmitter bursts(s);
    bursts.Play();
    Simulate(bursts, 0.9f, 0.1f);
    EXPECT_EQ(bursts.Particles().size(), 12u);
    Simulate(bursts, 0.2f, 0.1f);  // a looping emitter starts its next cycle with its bursts again
    EXPECT_EQ(bursts.Particles().size(), 17u);
    EXPECT_TRUE(bursts.IsEmitting());

    // A rate carries its fractions over between frames of any length.
    for (float step : {0.1f, 0.013f, 0.25f}) {
        ParticleEmitter rate(Fixed(4.0f, false, 30.0f, 10.0f));
        rate.Play();
        Simulate(rate, 2.0f, step);
        EXPECT_NEAR(static_cast<double>(rate.Particles().size()), 60.0, 1.0) << "step " << step;
    }
}

TEST(ParticleEmitter, StopAndLimits) {
    ParticleSettings s = Fixed(5.0f, true, 1000.0f, 2.0f);
    s.maxParticles = 40;
    ParticleEmitter e(s);
    e.Play();
    Simulate(e, 0.5f);
    EXPECT_EQ(e.Particles().size(), 40u);
    e.Stop();
    EXPECT_FALSE(e.IsEmitting());
    EXPECT_FALSE(e.IsPlaying());
    EXPECT_TRUE(e.IsAlive()) << "stopped particles fade out on their own";
    Simulate(e, 0.1f);
    EXPECT_EQ(e.Particles().size(), 40u) << "a stopped emitter emits nothing";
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
    ASSERT_EQ(e.Particles().size(), 5u);
    // Bursts at 0.11 s and 0.51 s fall in the steps of frames 5 and 25.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(e.Particles()[i].position.x, 5.0f) << i;
    for (std::size_t i = 3; i < 5; ++i) EXPECT_FLOAT_EQ(e.Particles()[i].position.x, 25.0f) << i;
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
    ASSERT_EQ(e.Particles().size(), 1u);
    const Particle& p = e.Particles().front();
    EXPECT_LT(p.position.y, 5.0f - 0.9f);
    EXPECT_NEAR(e.ColourAt(p).g, 1.0f, 0.05f);
    EXPECT_NEAR(e.SizeAt(p), 4.0f, 0.1f);
}

}  // namespace
}  // namespace engine
