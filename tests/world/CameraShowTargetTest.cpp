/*
 * Tests how the component directs the show camera: it places the camera on a target, switches the
 * rig's show parameter on and switches it off when the time is over. With two targets it also
 * moves the camera from one to the other. Each test starts at time 0 and steps to absolute times
 * on either side of an expected change.
 */
#include "engine/render/FollowCamera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "world/CameraShowTarget.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Vec3;
using game::CameraShowTarget;

namespace {

// A rig whose show camera the component moves; the targets stand apart on the X axis.
class CameraShowTargetTest : public ::testing::Test {
protected:
    CameraShowTargetTest() {
        engine::SceneObject& rigObject = world.createObject("Rig");
        rig = &rigObject.addComponent<engine::FollowCamera>();
        showCamera = &world.createObject("Show Camera");
        rig->setShowCamera(showCamera);
        rack = &world.createObject("Rack");
        rack->setPosition({4, 0, 0});
        guard = &world.createObject("Guard");
        guard->setPosition({-6, 0, 2});
        car = &world.createObject("Car");
        car->setPosition({6, 0, 2});
        engine::SceneObject& object = world.createObject("Shows");
        shows = &object.addComponent<CameraShowTarget>();
        shows->SetCameraForShow(showCamera);
        shows->SetAnimator(rig);
    }
    ~CameraShowTargetTest() override { world.unloadAll(); }

    // Reads the flag on the rig, which the component was given as its animator, so it shows the
    // effect and not the component's own state.
    bool showing() const { return rig->getBool(engine::FollowCamera::kShowParameter); }
    // Takes a point on the world clock, not a duration; a time already reached runs no frame.
    void runTo(double time) {
        while (world.clock().time + 1e-9 < time) world.runFrame(1.0 / 60);
    }

    engine::World world;
    engine::TweenSystem tweens{world};
    engine::FollowCamera* rig = nullptr;
    engine::SceneObject* showCamera = nullptr;
    engine::SceneObject* rack = nullptr;
    engine::SceneObject* guard = nullptr;
    engine::SceneObject* car = nullptr;
    CameraShowTarget* shows = nullptr;
};

}  // namespace

TEST_F(CameraShowTargetTest, AShowJumpsToItsTargetAndEndsAfterItsTimeOrAfterTheLaterShow) {
    shows->ShowTarget(*rack, 1);
    EXPECT_TRUE(showing());
    EXPECT_EQ(showCamera->position(), Vec3(4, 0, 0));
    runTo(0.5);
    // The first show would end at 1.0 s and this one ends at 0.5 + 1 = 1.5 s. Still showing at 1.2
    // s proves that the older end no longer applies.
    shows->ShowTarget(*rack, 1);
    runTo(1.2);
    EXPECT_TRUE(showing());
    runTo(1.45);
    EXPECT_TRUE(showing());
    runTo(1.55);
    EXPECT_FALSE(showing());
}

TEST_F(CameraShowTargetTest, ATwoTargetShowHoldsTravelsAndHoldsAThirdOfItsTimeEach) {
    // Three seconds split into holding on the guard until 1 s, travelling until 2 s and holding on
    // the car until 3 s.
    shows->ShowTwoTarget(*guard, *car, 3);
    EXPECT_TRUE(showing());
    runTo(0.95);
    EXPECT_EQ(showCamera->position(), guard->position());
    runTo(1.5);
    EXPECT_GT(showCamera->position().x, -6.f);
    EXPECT_LT(showCamera->position().x, 6.f);
    // The travel goes where the car was when it began; the hold then catches up with the car.
    car->setPosition({7, 0, 2});
    runTo(1.99);
    EXPECT_NEAR(showCamera->position().x, 6.f, 0.1f);
    runTo(2.95);
    EXPECT_TRUE(showing());
    // Only a hold that follows the car's new place at x = 7 gets past 6, where the travel ended.
    EXPECT_GT(showCamera->position().x, 6.f);
    runTo(3.1);
    EXPECT_FALSE(showing());
}
