/*
 * Checks what a JSON template puts into the world when it is instantiated, and that paths in the
 * file become handles inside the new copy. Each test loads characters/Ragdoll or characters/Hero
 * with its own library and then inspects the tree through find() and getComponent(). Hero contains
 * Ragdoll and changes parts of it, so its expected values mix both files. The numbers come from
 * those fixtures, which have to be edited together with the assertions.
 */
#include "TestTypes.h"

#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using namespace contenttest;

namespace {

class JsonTemplateTest : public ::testing::Test {
protected:
    JsonTemplateTest() { registerTestTypes(types); }

    // The library keeps loaded templates, so repeated calls within a test return the same object.
    Template& ragdoll() { return library.load<Template>("characters/Ragdoll"); }

    World world;
    TypeRegistry types;
    ContentLibrary library{world, std::filesystem::path(SHOPRAID_SOURCE_DIR) / "tests/engine/content/data/shop", types};
};

}  // namespace

TEST_F(JsonTemplateTest, EachCopyRefersToItsOwnObjects) {
    SceneObject* first = ragdoll().instantiate(world, {1, 0, 0}, identityRotation());
    SceneObject* second = ragdoll().instantiate(world, {2, 0, 0}, identityRotation());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both copies are checked against their own tree. With handles resolved once for the template,
    // the second copy would point into the first.
    for (SceneObject* copy : {first, second}) {
        const Mover* mover = copy->getComponent<Mover>();
        ASSERT_NE(mover, nullptr);
        EXPECT_EQ(mover->_body.get(), copy->find("Body/Hips")->getComponent<Body>());
        EXPECT_EQ(mover->_target.get(), copy->find("Body/Head"));
    }
    EXPECT_NE(first->getComponent<Mover>()->_body.get(), second->getComponent<Mover>()->_body.get());
}

TEST_F(JsonTemplateTest, ObjectFieldsAndThePoseOfTheCall) {
    SceneObject* copy = ragdoll().instantiate(world, {3, 0, 0}, fromEuler({0, 90, 0}));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Ragdoll");
    EXPECT_EQ(copy->layer(), 8);
    // The position comes from the call, while the name and the layer come from the file.
    EXPECT_EQ(copy->position(), Vec3(3, 0, 0));
    const SceneObject* head = copy->find("Body/Head");
    ASSERT_NE(head, nullptr);
    // Body sits 1 up, Head 0.6 above it; the root's turn leaves vertical offsets alone.
    EXPECT_NEAR(head->position().y, 1.6f, 1e-5f);
    EXPECT_EQ(head->getComponent<Light>()->_tint, (Color{1, 0.8f, 0, 1}));
}

TEST_F(JsonTemplateTest, OnCreateSeesLoadedFieldsAndResolvedReferences) {
    SceneObject* copy = ragdoll().instantiate(world, Vec3(0), identityRotation());
    ASSERT_NE(copy, nullptr);
    const Mover* mover = copy->getComponent<Mover>();
    // speedAtCreate starts at -1 and bodyLiveAtCreate at false, so these values show both that
    // onCreate ran and that fields and handles were filled before it.
    EXPECT_FLOAT_EQ(mover->speedAtCreate, 2);
    EXPECT_TRUE(mover->bodyLiveAtCreate);
}

TEST_F(JsonTemplateTest, TemplatesAreLoadedOnceWithAStableIdentity) {
    Template& once = ragdoll();
    EXPECT_EQ(&once, &ragdoll());
    EXPECT_EQ(once.instanceId(), ragdoll().instanceId());
    // A different template must have a different id, otherwise the equality above would prove
    // little.
    EXPECT_NE(once.instanceId(), library.load<Template>("characters/Hero").instanceId());
    EXPECT_EQ(once.name(), "characters/Ragdoll");
}

TEST_F(JsonTemplateTest, NestedInstanceWithOverridesAndAdditions) {
    SceneObject* hero = library.load<Template>("characters/Hero").instantiate(world, Vec3(0), identityRotation());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name(), "Hero");
    EXPECT_EQ(hero->layer(), 8);  // kept from the nested template

    SceneObject* hips = hero->find("Body/Hips");
    ASSERT_NE(hips, nullptr);
    // Replaces the 5 that the plain Ragdoll has, as checked at the end of this test.
    EXPECT_FLOAT_EQ(hips->getComponent<Body>()->_mass, 9);
    EXPECT_EQ(hips->tag(), "Player");
    EXPECT_EQ(hero->find("Body/Head")->getComponent<Light>()->_tint, (Color{0, 0, 1, 1}));

    // The root's own Mover took the override; its references still point inside this copy.
    std::vector<Mover*> movers;
    hero->getComponents(movers);
    // An override must change the Mover that came with the nested template, not add a second one.
    ASSERT_EQ(movers.size(), 1u);
    EXPECT_FLOAT_EQ(movers[0]->_speed, 4);
    // The value seen in onCreate is already 4, not Ragdoll's 2, so overrides are applied before
    // the hooks run.
    EXPECT_FLOAT_EQ(movers[0]->speedAtCreate, 4);
    EXPECT_EQ(movers[0]->_body.get(), hips->getComponent<Body>());
    EXPECT_EQ(movers[0]->_target.get(), hips);  // an override's reference starts at the instance's root

    // An added, disabled component and an added child whose references start at the file's root.
    std::vector<Light*> lights;
    hero->getComponents(lights);
    ASSERT_EQ(lights.size(), 1u);
    // getComponents() returns disabled components as well, which is why the flag has to be checked
    // separately.
    EXPECT_FALSE(lights[0]->enabled());
    SceneObject* hat = hero->find("Hat");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->getComponent<Mover>()->_target.get(), hat);
    EXPECT_EQ(hat->getComponent<Mover>()->_body.get(), hips->getComponent<Body>());

    // A child added through an override sits under the overridden object; its references, too, start
    // at the file's root.
    SceneObject* pocket = hips->find("Pocket");
    ASSERT_NE(pocket, nullptr);
    // The hat lies in another branch than the pocket, so this path can be resolved only when the
    // whole tree is built.
    EXPECT_EQ(pocket->getComponent<Mover>()->_target.get(), hat);
    EXPECT_EQ(pocket->getComponent<Mover>()->_body.get(), hips->getComponent<Body>());

    // The shared template itself is unchanged.
    SceneObject* plain = ragdoll().instantiate(world, Vec3(0), identityRotation());
    // Instantiated after Hero on purpose: an override written into the shared template would show
    // up in this copy.
    EXPECT_EQ(plain->find("Body/Hips/Pocket"), nullptr);
    EXPECT_FLOAT_EQ(plain->find("Body/Hips")->getComponent<Body>()->_mass, 5);
    EXPECT_FLOAT_EQ(plain->getComponent<Mover>()->_speed, 2);
}

TEST_F(JsonTemplateTest, InstantiatesUnderAParent) {
    SceneObject& holder = world.createObject("Level");
    holder.setPosition({10, 0, 0});
    SceneObject* copy = ragdoll().instantiate(holder, {10, 0, 5}, identityRotation());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &holder);
    // The pose given to instantiate() is in world space: (10, 0, 5) less the parent's (10, 0, 0)
    // leaves (0, 0, 5).
    EXPECT_EQ(copy->localPosition(), Vec3(0, 0, 5));
}
