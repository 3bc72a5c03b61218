/*
 * Tests the components that bob, spin and follow by comparing transforms with values worked out
 * from elapsed frames. Settings go in as JSON through the same field reader the content uses, and
 * the last test loads them from a template. Bobbing works on the local position, spinning and
 * following on the world transform, so objects sit under a moved parent to tell the two apart.
 * Bobbing has a phase of 0 on its first frame, whereas spinning already turns in that frame.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/log/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "world/FollowWithOffset.h"
#include "world/WiggleAndScrollComponent.h"
#include "world/WorldTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

using engine::Vec3;
using game::FollowWithOffset;
using game::WiggleAndScrollComponent;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Compares axis by axis, so a failure names the axis that is off.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A world run in 1/60 s frames; components get their settings through their declared fields, as
// the content loader sets them.
class DecorativeMotionTest : public ::testing::Test {
protected:
    // The types must be registered before a template that uses them is loaded.
    DecorativeMotionTest() { game::registerWorld(types); }
    void TearDown() override { world.unloadAll(); }

    // An object away from the origin under a moved parent, turned by `euler`.
    engine::SceneObject& decorated(const Vec3& localPosition, const Vec3& euler = Vec3(0)) {
        // With the parent at x = 10, local and world positions differ, and code that mixes them up
        // fails.
        engine::SceneObject& parent = world.createObject("Shelf");
        parent.setPosition({10, 0, 0});
        engine::SceneObject& object = world.createObject("Coin", &parent);
        object.setLocalPosition(localPosition);
        object.setRotation(engine::fromEuler(euler));
        return object;
    }
    template <class T>
    T& add(engine::SceneObject& object, const std::string& fields) {
        // The fields are read after the component is added but before any frame. Fields left out
        // of the JSON keep their defaults, which several tests rely on.
        T& component = object.addComponent<T>();
        const nlohmann::json json = nlohmann::json::parse(fields);
        engine::JsonFieldReader reader(json, "test", library, nullptr);
        reader.read(component);
        return component;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) world.runFrame(kFrame);
    }

    engine::World world;
    engine::TypeRegistry types;
    engine::ContentLibrary library{world, SHOPRAID_SOURCE_DIR "/tests/world/data", types};
};

TEST_F(DecorativeMotionTest, BobbingFollowsOneSineAroundZeroOfTheParent) {
    engine::SceneObject& object = decorated({2, 5, 3});
    add<WiggleAndScrollComponent>(object, R"({"_wiggleOnOff": true, "_yAxisWiggle": true})");

    frames(1);  // t = 0 on the first frame: the object jumps to y = 0 whatever it started at
    expectNear(object.localPosition(), {2, 0, 3});
    for (int frame = 2; frame <= 90; ++frame) {
        frames(1);
        // The first frame counts as time 0, so frame 2 is at 1/60 s and expects sin(10/60), about
        // 0.166. Speed 10 and amplitude 1 are the defaults.
        const float t = static_cast<float>((frame - 1) * kFrame);
        ASSERT_NEAR(object.localPosition().y, std::sin(10 * t), 1e-4f) << "frame " << frame;
        ASSERT_FLOAT_EQ(object.localPosition().x, 2);
        ASSERT_FLOAT_EQ(object.localPosition().z, 3);
    }
}

TEST_F(DecorativeMotionTest, BobbingAxesShareOnePhaseAndAmplitude) {
    engine::SceneObject& object = decorated({2, 5, 3});
    add<WiggleAndScrollComponent>(object, R"({"_wiggleOnOff": true, "_xAxisWiggle": true, "_zAxisWiggle": true,
                                             "_speedWiggle": 2, "_amplitudeWiggle": 0.5})");
    frames(31);  // 0.5 s after the first frame
    // 31 frames give 30/60 = 0.5 s of phase, so both axes expect sin(1) * 0.5, about 0.42, while y
    // keeps its 5 because its switch is not set.
    const float expected = std::sin(2 * 0.5f) * 0.5f;
    expectNear(object.localPosition(), {expected, 5, expected});
}

TEST_F(DecorativeMotionTest, SpinningWrapsPastAFullTurnEitherWay) {
    struct Case {
        const char* name;
        float startYaw;
        float speed;
        int frames;
        float angle;  // the kept angle afterwards
        float yaw;    // the object's heading afterwards, 0..360
    };
    // The first case reaches 355 + 10 = 365 and is kept as 5. The second turns -10 degrees a
    // frame, so 37 frames make -370, kept as -10 and seen as a heading of 350. Kept angles may be
    // negative, hence the two expected values.
    const Case cases[] = {
        {"355 plus 10 for 1 s", 355, 10, 60, 5, 5},
        {"backwards past -360", 0, -600, 37, -10, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& object = decorated({0, 1, 0}, {20, c.startYaw, 0});
        auto& spin = add<WiggleAndScrollComponent>(
            object, R"({"_scrollOnOff": true, "_yAxisScroll": true, "_speedScroll": )" + std::to_string(c.speed) + "}");
        frames(c.frames);
        EXPECT_NEAR(spin.UpdatedRotation().y, c.angle, 2e-3f);
        EXPECT_NEAR(spin.UpdatedRotation().x, 20, 1e-3f) << "axes that do not spin keep their start";
        // Compares whole rotations, as the same heading can be written with different angles.
        EXPECT_NEAR(engine::angleBetween(object.rotation(), engine::fromEuler({20, c.yaw, 0})), 0, 0.05f);
        expectNear(object.localPosition(), {0, 1, 0});
        // Removes the shelf together with its coin, so the next case starts without the previous
        // pair.
        world.destroyImmediate(object.root());
    }
}

TEST_F(DecorativeMotionTest, SpinSetsTheWorldRotationWhateverTheParentDoes) {
    engine::SceneObject& object = decorated({0, 0, 0}, {0, 90, 0});
    object.parent()->setRotation(engine::fromEuler({0, 45, 0}));
    // Turning the parent also turned the child, so its world heading is put back to 90. The spin
    // adds 60 * 30/60 = 30 degrees around z, and the parent's 45 must not show in the result.
    object.setRotation(engine::fromEuler({0, 90, 0}));
    add<WiggleAndScrollComponent>(object, R"({"_scrollOnOff": true, "_zAxisScroll": true, "_speedScroll": 60})");
    frames(30);
    EXPECT_NEAR(engine::angleBetween(object.rotation(), engine::fromEuler({0, 90, 30})), 0, 0.05f);
}

TEST_F(DecorativeMotionTest, SwitchesOffLeaveTheObjectUntouched) {
    engine::SceneObject& object = decorated({2, 5, 3}, {10, 20, 30});
    const engine::Quat rotation = object.rotation();
    add<WiggleAndScrollComponent>(object, R"({"_xAxisWiggle": true, "_yAxisWiggle": true, "_zAxisWiggle": true,
                                             "_xAxisScroll": true, "_yAxisScroll": true, "_zAxisScroll": true})");
    // Only the axes are chosen here; the two main switches stay at their default. Comparing the
    // revision also catches a write that puts back the same values.
    const auto revision = object.transformRevision();
    frames(20);
    EXPECT_EQ(object.transformRevision(), revision);
    expectNear(object.localPosition(), {2, 5, 3});
    EXPECT_EQ(object.rotation(), rotation);
}

TEST_F(DecorativeMotionTest, FollowKeepsTheWorldOffsetAndLeavesTheRotation) {
    engine::SceneObject& target = world.createObject("Hero");
    engine::SceneObject& marker = decorated({0, 0, 0}, {0, 30, 0});
    const engine::Quat rotation = marker.rotation();
    auto& follow = add<FollowWithOffset>(marker, R"({"_offset": [0, 2.5, -1]})");
    follow.SetTarget(&target);

    // The marker's parent stands at x = 10, so only an offset applied in world space fits: a
    // target at (4, 0, 7) puts the marker at (4, 2.5, 6).
    for (const Vec3& at : {Vec3(0, 0, 0), Vec3(4, 0, 7), Vec3(-3, 1, 2)}) {
        target.setPosition(at);
        frames(1);
        expectNear(marker.position(), at + Vec3(0, 2.5f, -1));
    }
    EXPECT_EQ(marker.rotation(), rotation);
}

TEST_F(DecorativeMotionTest, FollowWithoutTargetStaysAndWarnsOnce) {
    engine::SceneObject& target = world.createObject("Hero");
    engine::SceneObject& marker = decorated({1, 2, 3});
    auto& follow = add<FollowWithOffset>(marker, R"({"_offset": [0, 1, 0]})");
    follow.SetTarget(&target);
    frames(1);
    // The follow has worked for one frame before its target is destroyed, so it must notice the
    // loss later and not only at the start.
    world.destroyImmediate(target);

    engine::log::Capture capture;
    const Vec3 before = marker.position();
    frames(5);
    expectNear(marker.position(), before);
    // Five frames without a target give a single warning, so the log is not filled frame after
    // frame.
    EXPECT_EQ(capture.count(engine::log::Level::Warn), 1u);
    EXPECT_TRUE(capture.contains(engine::log::Level::Warn, "FollowWithOffset on 'Shelf/Coin' has no _target"));
}

TEST_F(DecorativeMotionTest, TemplatesSetTheFieldsByTheirNames) {
    engine::SceneObject* decor =
        library.load<engine::Template>("Decor").instantiate(world, Vec3(0), engine::identityRotation());
    ASSERT_NE(decor, nullptr);
    engine::SceneObject& coin = *decor->find("Coin");
    // After 31 frames the bob is at 30/60 = 0.5 s, while the spin has counted all 31 frames: 90 *
    // 31/60 = 46.5 degrees.
    frames(31);
    const float t = 0.5f;
    EXPECT_NEAR(coin.localPosition().y, std::sin(3 * t) * 0.25f, 1e-4f);
    EXPECT_NEAR(coin.getComponent<WiggleAndScrollComponent>()->UpdatedRotation().y, 90 * 31 * kFrame, 1e-3);

    // Until here the coin only bobs and spins. Once the follow is on, its position is the one that
    // stands at the end of the frame.
    coin.getComponent<FollowWithOffset>()->setEnabled(true);
    frames(1);
    expectNear(coin.position(), {1, 3, 3});
}

}  // namespace
