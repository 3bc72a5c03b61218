/*
 * Checks that the particle system gathers the live particles of the enabled bursts in its own
 * world and passes mesh, matrix and colour to a callback. Bursts emit as their world runs frames;
 * the system is then asked for a count or for the instances, which are compared with what the
 * bursts themselves report.
 */
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// What a drawer received for one particle.
struct Submitted {
    ParticleMesh mesh;
    Mat4 model;
    Color color;
};

ParticleBurst& addBurst(World& world, const char* name, ParticleMesh mesh, int count, Color color) {
    ParticleBurst& burst = world.createObject(name).addComponent<ParticleBurst>();
    ParticleSettings s;
    s._count = count;
    s._mesh = mesh;
    // Equal start and end colours keep the colour constant as particles age.
    s._startColor = s._endColor = color;
    s._lifetime = {10, 10};
    burst.setSettings(s);
    return burst;
}

TEST(ParticleSystem, HandsEveryLiveParticleOfEnabledBurstsToTheDrawer) {
    random::seed(5);
    World world;
    ParticleBurst& sparks = addBurst(world, "sparks", ParticleMesh::Sphere, 5, {1, 1, 0, 1});
    ParticleBurst& chips = addBurst(world, "chips", ParticleMesh::Box, 3, {0.5f, 0.3f, 0.1f, 1});
    ParticleBurst& hidden = addBurst(world, "hidden", ParticleMesh::Box, 7, {0, 0, 1, 1});
    ParticleSystem system(world);
    for (int i = 0; i < 3; ++i) world.runFrame(1.0 / 60);
    // Disabled only after it has emitted, so its 7 particles must not show up in the totals: 5 + 3
    // = 8.
    hidden.setEnabled(false);

    std::vector<Submitted> drawn;
    system.forEachInstance([&](ParticleMesh mesh, const Mat4& model, const Color& color) {
        drawn.push_back({mesh, model, color});
    });
    ASSERT_EQ(drawn.size(), 8u);
    EXPECT_EQ(system.liveCount(), 8u);
    // Relies on bursts being visited in creation order and particles in the order of particles():
    // index 6 is the second particle of `chips`.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const ParticleBurst& from = i < 5 ? sparks : chips;
        const Particle& particle = from.particles()[i < 5 ? i : i - 5];
        EXPECT_EQ(drawn[i].mesh, from.settings()._mesh);
        EXPECT_EQ(drawn[i].model, from.instanceMatrix(particle));
        EXPECT_EQ(drawn[i].color, from.colorOf(particle));
    }

    sparks.stop(true);
    drawn.clear();
    system.forEachInstance([&](ParticleMesh mesh, const Mat4& model, const Color& color) {
        drawn.push_back({mesh, model, color});
    });
    EXPECT_EQ(drawn.size(), 3u);
}

TEST(ParticleSystem, LeavesTheBurstsOfOtherWorldsAlone) {
    World first;
    addBurst(first, "a", ParticleMesh::Sphere, 4, {1, 1, 1, 1});
    first.runFrame(1.0 / 60);
    // `first` is still alive with its 4 particles, so a system that mixed worlds would report 6.
    World second;
    addBurst(second, "b", ParticleMesh::Sphere, 2, {1, 1, 1, 1});
    second.runFrame(1.0 / 60);
    EXPECT_EQ(ParticleSystem(first).liveCount(), 4u);
    EXPECT_EQ(ParticleSystem(second).liveCount(), 2u);
}

}  // namespace
