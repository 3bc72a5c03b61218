/*
 * Drives one particle burst through a real World, frame by frame, and checks live counts, particle
 * fields, draw matrices and logged warnings. The fixture seeds the random generator and builds an
 * object with a burst that plays on enable, so settings given before the first frame shape the
 * first emission. A test that reuses the burst for another case clears it with stop(true), sets
 * the new settings and calls play() before running frames. Since that first frame only emits,
 * expected times count from the frame after it.
 */
#include "tests/support/AllocationCounter.h"
#include "tests/support/particles/GamePreset.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleBurst.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;

namespace {

// Sixty frames make one second, so the frame counts below convert directly: 6 frames are 0.1 s, 90
// are 1.5 s.
constexpr double kFrame = 1.0 / 60;

// A world with one burst at (1, 2, 3) that plays on its first frame.
class ParticleBurstTest : public ::testing::Test {
protected:
    // The members already exist here, but no frame has run, so moving the object now still decides
    // where the first burst appears. The fixed seed makes the random picks repeat from run to run.
    void SetUp() override {
        random::seed(1);
        object.setPosition({1, 2, 3});
    }

    // Returns the burst so that play() can be chained. New settings alone leave living particles
    // in place, which is why reusing tests call stop(true) first.
    ParticleBurst& burstWith(const ParticleSettings& settings) {
        burst.setSettings(settings);
        return burst;
    }

    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) world.runFrame(kFrame);
    }

    // Settings whose particles stay put and live long, so counts show emission alone.
    static ParticleSettings still(int count) {
        // The 100 s lifetime outlasts every run that relies on it, and 1000 slots exceed the
        // largest count used, so neither death nor the pool limit alters a count unless a test
        // changes those fields.
        ParticleSettings s;
        s._count = count;
        s._speed = {0, 0};
        s._lifetime = {100, 100};
        s._maxParticles = 1000;
        return s;
    }

    World world;
    // The two references are bound from `world`, so it has to be declared, and thereby
    // constructed, before them.
    SceneObject& object = world.createObject("effect");
    ParticleBurst& burst = object.addComponent<ParticleBurst>();
};

TEST_F(ParticleBurstTest, PlayEmitsTheBurstCountOnTheNextFrameAtTheObject) {
    burstWith(still(12));
    EXPECT_TRUE(burst.isPlaying()) << "plays on enable";
    EXPECT_EQ(burst.liveCount(), 0u);
    runFrames(1);
    ASSERT_EQ(burst.liveCount(), 12u);
    EXPECT_FALSE(burst.isEmitting()) << "a single burst is done once it left";
    EXPECT_TRUE(burst.isPlaying()) << "its particles still live";
    for (const Particle& p : burst.particles()) EXPECT_EQ(burst.worldPosition(p), Vec3(1, 2, 3));
    runFrames(10);
    EXPECT_EQ(burst.liveCount(), 12u) << "no more bursts";

    // The 12 particles of the first play are still alive, so the total becomes 12 + 12.
    burst.play();
    runFrames(1);
    EXPECT_EQ(burst.liveCount(), 24u) << "playing again adds a burst to the living ones";
}

TEST_F(ParticleBurstTest, TheFixedPoolCapsEmission) {
    ParticleSettings s = still(100);
    // Of the 100 particles asked for only 16 find a slot. None dies during the test, so no slot
    // frees up.
    s._maxParticles = 16;
    burstWith(s);
    runFrames(1);
    EXPECT_EQ(burst.liveCount(), 16u);
}

TEST_F(ParticleBurstTest, ParticlesAgeAndDieAtTheirLifetime) {
    ParticleSettings s = still(20);
    s._lifetime = {0.2f, 0.6f};
    burstWith(s);
    runFrames(1);
    ASSERT_EQ(burst.liveCount(), 20u);
    // Both start outside the 0.2 to 0.6 range on the far side, so the first particle replaces each
    // of them. One lifetime shared by all particles would leave a difference of 0.
    float shortest = 1, longest = 0;
    for (const Particle& p : burst.particles()) {
        EXPECT_GE(p.lifetime, 0.2f);
        EXPECT_LE(p.lifetime, 0.6f);
        // A particle isn't aged in the frame that emits it, so the ages below equal the frames run
        // after this one.
        EXPECT_EQ(p.age, 0);
        shortest = std::min(shortest, p.lifetime);
        longest = std::max(longest, p.lifetime);
    }
    EXPECT_GT(longest - shortest, 0.1f) << "lifetimes are picked per particle";

    runFrames(6);  // 0.1 s
    for (const Particle& p : burst.particles()) EXPECT_NEAR(p.age, 0.1f, 1e-4f);
    runFrames(12);  // 0.3 s: those shorter than that are gone, the others live on
    for (const Particle& p : burst.particles()) EXPECT_GT(p.lifetime, 0.3f - 1e-4f);
    // 6 + 12 + 19 = 37 frames are about 0.617 s, just past the longest possible lifetime of 0.6 s.
    runFrames(19);  // 0.62 s
    EXPECT_EQ(burst.liveCount(), 0u);
    EXPECT_FALSE(burst.isPlaying());
}

TEST_F(ParticleBurstTest, AParticleLivesExactlyItsLifetime) {
    ParticleSettings s = still(1);
    s._lifetime = {0.5f, 0.5f};
    burstWith(s);
    // One frame emits, then 29 age the particle to 0.483 s, short of 0.5. Two more bring it to
    // 0.517 s. The frame that lands on 0.5 itself isn't checked, as rounding could tip it either
    // way.
    runFrames(1 + 29);
    EXPECT_EQ(burst.liveCount(), 1u);
    runFrames(2);
    EXPECT_EQ(burst.liveCount(), 0u);
}

TEST_F(ParticleBurstTest, RepeatedBurstsLeaveEveryIntervalWithinTheDuration) {
    struct Case {
        float interval;
        float duration;
        int bursts;
    };
    // The first burst leaves at time 0 and the end of the duration is excluded: 0.25 over 1 s
    // gives bursts at 0, 0.25, 0.5 and 0.75. An interval longer than the duration, or an interval
    // of 0, leaves just the first burst.
    const Case cases[] = {{0.25f, 1.0f, 4}, {0.3f, 1.0f, 4}, {0.5f, 0.4f, 1}, {0, 1.0f, 1}};
    for (const Case& c : cases) {
        ParticleSettings s = still(5);
        s._burstInterval = c.interval;
        s._duration = c.duration;
        // Particles of the previous case live for 100 s and would be counted again without this
        // clearing.
        burst.stop(true);
        burstWith(s).play();
        runFrames(90);
        EXPECT_EQ(burst.liveCount(), std::size_t(5 * c.bursts))
            << "interval " << c.interval << ", duration " << c.duration;
        EXPECT_FALSE(burst.isEmitting());
    }
}

TEST_F(ParticleBurstTest, RateEmitsOverTheDurationThenStops) {
    ParticleSettings s = still(0);
    s._rate = 60;
    s._duration = 0.5f;
    burstWith(s);
    runFrames(1);
    EXPECT_EQ(burst.liveCount(), 0u) << "the rate starts counting after the play frame";
    // 15 frames at 60 per second give 15 particles; the tolerance of one allows for a fraction
    // carried between frames.
    runFrames(15);
    EXPECT_NEAR(double(burst.liveCount()), 15, 1);
    // Now 45 frames, or 0.75 s, have passed since the play frame, but emission ended at 0.5 s,
    // hence 60 * 0.5 = 30.
    runFrames(30);
    EXPECT_NEAR(double(burst.liveCount()), 30, 1);
    EXPECT_FALSE(burst.isEmitting());
}

TEST_F(ParticleBurstTest, StopEndsEmissionAndClearRemovesTheLiveParticles) {
    ParticleSettings s = still(3);
    s._rate = 30;  // no duration: until stopped
    burstWith(s);
    // The play frame emits the burst of 3, and the other 30 frames are half a second at 30 per
    // second, which adds about 15.
    runFrames(31);
    const std::size_t emitted = burst.liveCount();
    EXPECT_NEAR(double(emitted), 3 + 15, 1);

    burst.stop();
    EXPECT_FALSE(burst.isEmitting());
    EXPECT_TRUE(burst.isPlaying());
    runFrames(30);
    EXPECT_EQ(burst.liveCount(), emitted) << "stopped: the living ones stay, none are added";

    burst.stop(true);
    EXPECT_EQ(burst.liveCount(), 0u);
    EXPECT_FALSE(burst.isPlaying());
}

TEST_F(ParticleBurstTest, DeactivationClearsAndActivationPlaysAgainUnlessTurnedOff) {
    burstWith(still(4));
    runFrames(1);
    object.setActive(false);
    EXPECT_EQ(burst.liveCount(), 0u);
    EXPECT_FALSE(burst.isPlaying());
    object.setActive(true);
    runFrames(1);
    EXPECT_EQ(burst.liveCount(), 4u) << "a pooled effect plays at each reuse";

    object.setActive(false);
    // Changed while the object is inactive, so the next activation is the first to see it.
    burst.setPlayOnEnable(false);
    object.setActive(true);
    runFrames(1);
    EXPECT_EQ(burst.liveCount(), 0u);
    EXPECT_FALSE(burst.isPlaying());
}

TEST_F(ParticleBurstTest, GravityFactorPullsAlongWorldDown) {
    // Full gravity, none, and a negative factor that makes the particle rise.
    const float factors[] = {1, 0, -0.5f};
    for (float factor : factors) {
        ParticleSettings s = still(1);
        s._gravityFactor = factor;
        burst.stop(true);
        burstWith(s).play();
        runFrames(1 + 60);
        ASSERT_EQ(burst.liveCount(), 1u);
        const Particle& p = burst.particles()[0];
        EXPECT_NEAR(p.velocity.y, -9.81f * factor, 1e-3f) << factor;
        // The tolerance is wider than for velocity because frame-wise integration differs from the
        // exact half g t squared: updating velocity before position falls about 4.99 units in 60
        // frames instead of 4.905.
        EXPECT_NEAR(p.position.y - 2, -0.5f * 9.81f * factor, 0.1f) << factor;
        EXPECT_NEAR(p.position.x, 1, 1e-5f);
    }
}

TEST_F(ParticleBurstTest, SizeAndColourInterpolateOverLife) {
    ParticleSettings s;
    s._startSize = 1;
    s._endSize = 0.2f;
    s._startColor = {1, 0, 0, 1};
    s._endColor = {0, 0, 1, 0};
    burstWith(s);
    // Built by hand rather than emitted, so its age can be set freely. Age 0.5 of a lifetime of 2
    // is a quarter of the way: size 1 - 0.25 * 0.8 = 0.8, red 0.75, blue 0.25. Alpha falls as blue
    // rises, hence 1 - blue.
    Particle p;
    p.lifetime = 2;
    p.position = {4, 5, 6};
    const struct {
        float age, size, red, blue;
    } cases[] = {{0, 1, 1, 0}, {0.5f, 0.8f, 0.75f, 0.25f}, {1, 0.6f, 0.5f, 0.5f}, {2, 0.2f, 0, 1}};
    for (const auto& c : cases) {
        p.age = c.age;
        EXPECT_NEAR(burst.sizeOf(p), c.size, 1e-5f) << c.age;
        const Color color = burst.colorOf(p);
        EXPECT_NEAR(color.r, c.red, 1e-5f) << c.age;
        EXPECT_NEAR(color.b, c.blue, 1e-5f) << c.age;
        EXPECT_NEAR(color.a, 1 - c.blue, 1e-5f) << c.age;
        const Mat4 model = burst.instanceMatrix(p);
        // The length of a matrix column is the scale along that axis, and the fourth column holds
        // the translation.
        EXPECT_NEAR(glm::length(Vec3(model[0])), c.size, 1e-5f);
        EXPECT_EQ(Vec3(model[3]), Vec3(4, 5, 6)) << "a world particle is drawn where it is";
    }
}

TEST_F(ParticleBurstTest, ConeSpreadFollowsTheObjectsRotationAndSphereSpreadGoesEverywhere) {
    object.setRotation(fromEuler({0, 90, 0}));  // local +Z faces world +X
    ParticleSettings s = still(200);
    s._speed = {2, 3};
    // The length of 5 must not leak into the speed, which the checks below still expect between 2
    // and 3.
    s._direction = {0, 0, 5};
    s._coneAngle = 10;
    burstWith(s);
    runFrames(1);
    for (const Particle& p : burst.particles()) {
        const float speed = glm::length(p.velocity);
        EXPECT_GE(speed, 2 - 1e-4f);
        EXPECT_LE(speed, 3 + 1e-4f);
        // Rounding can push the cosine slightly above 1, where acos returns NaN, so it is capped
        // first.
        EXPECT_LE(glm::degrees(std::acos(std::min(1.0f, p.velocity.x / speed))), 10.01f);
    }

    s._spread = ParticleSpread::Sphere;
    burst.stop(true);
    burstWith(s).play();
    runFrames(1);
    // Each comparison adds 0 or 1. An even spread puts about 100 of the 200 particles in each
    // half, and the bounds leave room for chance; the 10 degree cone around +X would put none
    // behind.
    int up = 0, behind = 0;
    for (const Particle& p : burst.particles()) {
        up += p.velocity.y > 0;
        behind += p.velocity.x < 0;
    }
    EXPECT_GT(up, 60);
    EXPECT_LT(up, 140);
    EXPECT_GT(behind, 60);
}

TEST_F(ParticleBurstTest, LocalParticlesMoveWithTheirObjectAndWorldParticlesStay) {
    const ParticleSpace spaces[] = {ParticleSpace::Local, ParticleSpace::World};
    for (ParticleSpace space : spaces) {
        // The previous round left the object at x = 11, so each round starts by putting it back.
        object.setPosition({1, 2, 3});
        ParticleSettings s = still(1);
        s._space = space;
        s._gravityFactor = 1;
        burst.stop(true);
        burstWith(s).play();
        runFrames(1);
        object.setPosition({11, 2, 3});
        object.setRotation(fromEuler({0, 0, 180}));  // upside down: local gravity still pulls world down
        runFrames(30);
        const Vec3 at = burst.worldPosition(burst.particles()[0]);
        const Vec3 drawn = Vec3(burst.instanceMatrix(burst.particles()[0])[3]);
        EXPECT_NEAR(at.x, space == ParticleSpace::Local ? 11 : 1, 1e-4f);
        EXPECT_LT(at.y, 2 - 1) << "fell about 1.3 units";
        EXPECT_NEAR(glm::distance(at, drawn), 0, 1e-4f);
        object.setRotation(identityRotation());
    }
}

// Positions of a fireworks burst after a second of play from `seed`.
std::vector<Vec3> fireworksPositions(std::uint64_t seed) {
    // Seeded before the world exists, so every random pick of this run follows from `seed`.
    random::seed(seed);
    World world;
    ParticleBurst& burst = world.createObject("fireworks").addComponent<ParticleBurst>();
    burst.setSettings(gamePreset("fireworks"));
    for (int i = 0; i < 60; ++i) world.runFrame(kFrame);
    std::vector<Vec3> positions;
    for (const Particle& p : burst.particles()) positions.push_back(p.position);
    return positions;
}

TEST(ParticleBurstDeterminism, TheSameSeedGivesTheSameParticles) {
    const std::vector<Vec3> first = fireworksPositions(42);
    // Two empty lists would also compare equal, so this makes sure there is something to compare.
    // The equality below is exact, without tolerance.
    EXPECT_GT(first.size(), 40u);
    EXPECT_EQ(fireworksPositions(42), first);
    EXPECT_NE(fireworksPositions(43), first);
}

TEST_F(ParticleBurstTest, AWarmBurstDoesNotAllocatePerFrame) {
    for (const char* preset : {"fireworks", "heal", "rack-break"}) {
        const ParticleSettings settings = gamePreset(preset);
        burst.stop(true);
        burstWith(settings).play();
        runFrames(120);  // warm: the pool is sized, the World's lists are grown
        // The preset is loaded and the first play is over by now. The counted stretch covers plain
        // frames as well as a replay, and the live count at the end shows that the replay really
        // emitted.
        const std::size_t before = allocation_counter::count();
        runFrames(120);
        burst.play();
        runFrames(60);
        EXPECT_EQ(allocation_counter::count() - before, 0u) << preset;
        EXPECT_GT(burst.liveCount(), 0u);
    }
}

TEST_F(ParticleBurstTest, OutOfRangeSettingsAreCorrectedWithAWarningNamingTheField) {
    ParticleSettings bad;
    bad._count = -3;
    bad._lifetime = {1, 0.5f};
    bad._speed = {-1, 2};
    bad._maxParticles = 0;
    bad._coneAngle = 200;
    bad._direction = {0, 0, 0};
    // Has to exist before the settings are given, since the warnings are logged while they are
    // being corrected.
    log::Capture capture;
    burstWith(bad);
    const ParticleSettings& s = burst.settings();
    EXPECT_EQ(s._count, 0);
    // A reversed range has its upper end raised to the lower one, so {1, 0.5} becomes {1, 1}.
    EXPECT_EQ(s._lifetime, Vec2(1, 1));
    EXPECT_EQ(s._speed, Vec2(0, 2));
    EXPECT_EQ(s._maxParticles, 1);
    EXPECT_EQ(s._coneAngle, 180);
    EXPECT_EQ(s._direction, kUp);
    for (const char* field : {"_count", "_lifetime", "_speed", "_maxParticles", "_coneAngle", "_direction"}) {
        // The quotes are part of the search, so a field name can't match inside a longer one.
        EXPECT_TRUE(capture.contains(log::Level::Warn, std::string("\"") + field + "\"")) << field;
    }
    EXPECT_TRUE(capture.contains(log::Level::Warn, "ParticleBurst on \"effect\""));
    // One warning for each bad field, and none for the fields left at their defaults.
    EXPECT_EQ(capture.count(log::Level::Warn), 6u);
}

}  // namespace
