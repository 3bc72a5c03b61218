/*
 * Checks that Spawn builds a template at a world position and files the result under a container
 * object. Without a container name it uses one default container at the scene root, made when
 * first needed; with a name it uses the existing object of that name.
 */
#include "core/SpawnUtils.h"
#include "engine/scene/CodeTemplate.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using engine::SceneObject;
using engine::Vec3;

namespace {

class SpawnUtilsTest : public ::testing::Test {
protected:
    engine::World world;
    // The child makes it visible that Spawn runs the whole builder and not just the root's
    // creation.
    engine::CodeTemplate crate{"Crate", [](SceneObject& root) { root.world().createObject("Lid", &root); }};
};

}  // namespace

TEST_F(SpawnUtilsTest, SpawnsIntoOneDefaultContainerCreatedOnDemand) {
    SceneObject* first = game::SpawnUtils::Spawn(world, crate, Vec3(1, 2, 3));
    SceneObject* second = game::SpawnUtils::Spawn(world, crate, Vec3(4, 5, 6));
    SceneObject* container = world.findObject("###_SPAWNED_###");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->parent(), nullptr) << "the container sits at the scene root";
    // Two children under one container show that the second call reused it.
    EXPECT_EQ(container->childCount(), 2u);
    EXPECT_EQ(first->parent(), container);
    EXPECT_EQ(second->parent(), container);
    EXPECT_EQ(first->position(), Vec3(1, 2, 3));
    EXPECT_EQ(second->position(), Vec3(4, 5, 6));
    EXPECT_EQ(first->rotation(), engine::identityRotation());
    EXPECT_NE(first->find("Lid"), nullptr);
}

TEST_F(SpawnUtilsTest, UsesAnExistingContainerOfTheGivenName) {
    SceneObject& shelf = world.createObject("Shelf");
    // Offset on purpose: if Spawn took the position as local, x would come out as 10 + 1 = 11
    // instead of 1.
    shelf.setPosition(Vec3(10, 0, 0));
    SceneObject* spawned = game::SpawnUtils::Spawn(world, crate, Vec3(1, 0, 0), "Shelf");
    EXPECT_EQ(spawned->parent(), &shelf);
    EXPECT_EQ(spawned->position(), Vec3(1, 0, 0)) << "the position is a world position";
    EXPECT_EQ(world.findObject("###_SPAWNED_###"), nullptr);
}
