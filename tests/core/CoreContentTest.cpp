/*
 * Loads the "Effect" template through a content library that knows the core component types,
 * instantiates it, and checks that the values in its data reached the fields of the components.
 */
#include "core/CoreTypes.h"
#include "core/DisableAfterDelay.h"
#include "core/PoolItem.h"
#include "core/ReleaseAfterDelay.h"
#include "core/StayTrigger.h"
#include "engine/content/ContentLibrary.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

TEST(CoreContent, TemplatesSetTheFieldsOfTheCoreComponents) {
    engine::World world;
    engine::TypeRegistry types;
    game::registerCore(types);
    engine::ContentLibrary library(world, SHOPRAID_SOURCE_DIR "/tests/core/data", types);

    auto& effect = library.load<engine::Template>("Effect");
    engine::SceneObject* copy = effect.instantiate(world, engine::Vec3(0), engine::identityRotation());
    // Fatal on failure, because the lines below dereference the copy.
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->getComponent<game::PoolItem>(), nullptr);
    EXPECT_FLOAT_EQ(copy->getComponent<game::ReleaseAfterDelay>()->Delay(), 0.25f);
    EXPECT_FLOAT_EQ(copy->getComponent<game::DisableAfterDelay>()->DisableDelay(), 0.5f);
    auto* relay = copy->getComponent<game::StayTrigger>();
    EXPECT_EQ(relay->Tag(), "Player");
    // 256 is 1 << 8, a mask with bit 8 alone set.
    EXPECT_EQ(relay->LayerMask(), 256);
}
