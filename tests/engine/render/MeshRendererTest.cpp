/*
 * Checks how components turn the poses of their scene objects into what drawing needs: a model
 * matrix for a mesh, a pose and view for a camera, a direction for a light. Each test builds its
 * own World, poses objects in it and reads the result back through the component. No window is
 * opened; the values are compared as plain numbers.
 */
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"

#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(MeshRenderer, ModelMatrixPlacesTheSizedMeshInTheObjectsRenderPose) {
    World world;
    SceneObject& object = world.createObject("crate");
    object.setPosition({1, 2, 3});
    object.setRotation(fromEuler({0, 90, 0}));
    MeshRenderer& mesh = object.addComponent<MeshRenderer>();
    mesh.setSize({2, 4, 6});
    mesh.setOffset({0, 0, 1});

    const Mat4 model = mesh.modelMatrix();
    // The local +Z offset turns to +X with the object; the size scales the unit mesh's axes.
    const Vec3 center = Vec3(model * Vec4(0, 0, 0, 1));
    // Turned 90 degrees about Y, the offset (0, 0, 1) becomes (1, 0, 0), and (1, 2, 3) plus that
    // is (2, 2, 3). The size must not scale the offset: with the z size of 6 the centre would land
    // at x = 7.
    EXPECT_NEAR(glm::distance(center, Vec3(2, 2, 3)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(Vec3(model[1])), 4, 1e-4f);
    EXPECT_NEAR(glm::length(Vec3(model[2])), 6, 1e-4f);

    // A render pose given by the physics for drawing takes the place of the transform.
    object.setRenderPose(Mat4(1));
    EXPECT_NEAR(glm::distance(Vec3(mesh.modelMatrix() * Vec4(0, 0, 0, 1)), Vec3(0, 0, 1)), 0, 1e-4f);
}

TEST(MeshRenderer, OnlyEnabledComponentsOnActiveObjectsAreListed) {
    World world;
    SceneObject& a = world.createObject("a");
    SceneObject& b = world.createObject("b");
    MeshRenderer& first = a.addComponent<MeshRenderer>();
    MeshRenderer& second = b.addComponent<MeshRenderer>();
    // Held by reference on purpose: the checks below read the same list after each change, which a
    // copy would not show.
    const auto& listed = MeshRenderer::enabledRenderers(world).items();
    EXPECT_EQ(listed, (std::vector<MeshRenderer*>{&first, &second}));
    a.setActive(false);
    second.setEnabled(false);
    EXPECT_TRUE(listed.empty());
    // Only the first returns, since the second component is still disabled.
    a.setActive(true);
    EXPECT_EQ(listed, (std::vector<MeshRenderer*>{&first}));
    world.destroyImmediate(a);
    EXPECT_TRUE(listed.empty());
}

TEST(CameraAndLight, ComeFromTheirObjectsPoses) {
    World world;
    EXPECT_EQ(Camera::main(world), nullptr);
    SceneObject& rig = world.createObject("camera");
    rig.setPosition({0, 5, -5});
    rig.setRotation(fromEuler({45, 0, 0}));
    Camera& camera = rig.addComponent<Camera>();
    camera.setFieldOfView(40);
    EXPECT_EQ(Camera::main(world), &camera);
    const CameraPose pose = camera.pose();
    EXPECT_EQ(pose.position, Vec3(0, 5, -5));
    EXPECT_FLOAT_EQ(pose.fieldOfView, 40);
    // Looking down 45 degrees at the origin from there puts it in the screen's centre.
    const auto centre = camera.view({540, 960}).worldToScreen({0, 0, 0});
    ASSERT_TRUE(centre.has_value());
    // Half of the 540 by 960 view.
    EXPECT_NEAR(centre->x, 270, 0.1f);
    EXPECT_NEAR(centre->y, 480, 0.1f);

    SceneObject& sun = world.createObject("sun");
    sun.setRotation(fromEuler({90, 0, 0}));
    sun.addComponent<DirectionalLight>();
    const Vec3 direction = DirectionalLight::main(world)->settings().direction;
    EXPECT_NEAR(direction.y, -1, 1e-5f) << "a sun turned 90 degrees about X shines straight down";
}

}  // namespace
