/*
 * Runs whole frames of a World with a RenderSystem attached and checks the pixels and counters
 * that come out. Each test builds a camera, a sun and meshes as scene objects, adds the system,
 * runs one frame and removes the system again. Only then does it read the frame back, finding the
 * pixels to test by projecting world points through the camera the renderer used.
 */
#include "GlTestWindow.h"

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class RenderSystemTest : public GlTestWindow {};

// Returns the component so that a caller can go on to change it or its object, as the hidden box
// does.
MeshRenderer& addMesh(World& world, const char* name, MeshKind kind, Vec3 position, Vec3 size, Color color) {
    SceneObject& object = world.createObject(name);
    object.setPosition(position);
    MeshRenderer& mesh = object.addComponent<MeshRenderer>();
    mesh.setMesh(kind);
    mesh.setSize(size);
    mesh.setColor(color);
    return mesh;
}

TEST_F(RenderSystemTest, DrawsActiveMeshRenderersThroughTheSceneCameraThenTheOverlay) {
    World world;
    SceneObject& cameraObject = world.createObject("camera");
    cameraObject.setPosition({0, 6, -8});
    // The camera looks at the origin: the way there from its position is the position negated.
    cameraObject.setRotation(lookRotation(-cameraObject.position()));
    cameraObject.addComponent<Camera>().setBackgroundColor({0, 0, 0, 1});
    world.createObject("sun").addComponent<DirectionalLight>();
    addMesh(world, "floor", MeshKind::Plane, {0, 0, 0}, {20, 1, 20}, {0.3f, 0.7f, 0.3f, 1});
    addMesh(world, "crate", MeshKind::Box, {2, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
    addMesh(world, "hidden", MeshKind::Box, {-2, 0.5f, 0}, {1, 1, 1}, {0.1f, 0.1f, 0.9f, 1})
        .sceneObject()
        .setActive(false);

    RenderSystem system(world, *renderer, size);
    // The overlay counts y from the bottom, so this is a white square of 20 pixels in the top-left
    // corner.
    system.addOverlayLayer([&](Renderer& r) { r.drawRect({0, size.y - 20, 20, 20}, {1, 1, 1, 1}); });
    world.addSystem(system);
    world.runFrame(1.0 / 60);
    // The system is a local that dies before the world, so it is taken out while both still exist.
    world.removeSystem(system);

    // Floor and crate; neither the inactive box nor the overlay rectangle counts.
    EXPECT_EQ(renderer->stats().instances, 2);
    const Image frame = renderer->readFrame();
    // The middle of the crate's face toward the camera: centre z 0 less half its size.
    const auto crate = renderer->cameraView().worldToScreen({2, 0.5f, -0.5f});
    const auto hidden = renderer->cameraView().worldToScreen({-2, 0.5f, -0.5f});
    ASSERT_TRUE(crate && hidden);
    const Color cratePixel = pixelFromBottom(frame, int(crate->x), int(crate->y));
    EXPECT_GT(cratePixel.r, 0.3f);
    EXPECT_LT(cratePixel.b, 0.2f);
    const Color hiddenPixel = pixelFromBottom(frame, int(hidden->x), int(hidden->y));
    EXPECT_GT(hiddenPixel.g, hiddenPixel.b) << "the inactive box is not drawn; the floor shows";
    EXPECT_FLOAT_EQ(pixelFromBottom(frame, 5, int(size.y) - 5).r, 1);
    EXPECT_FLOAT_EQ(pixelFromBottom(frame, int(size.x) - 5, int(size.y) - 5).r, 0) << "the camera's background";
}

}  // namespace

namespace {

TEST_F(RenderSystemTest, SceneLayersSubmitMeshesThatAreLitAndBatchedWithTheRest) {
    World world;
    SceneObject& cameraObject = world.createObject("camera");
    cameraObject.setPosition({0, 0, -6});
    cameraObject.addComponent<Camera>().setBackgroundColor({0, 0, 0, 1});
    world.createObject("sun").addComponent<DirectionalLight>();
    addMesh(world, "ball", MeshKind::Sphere, {-1.5f, 0, 0}, {1, 1, 1}, {0.1f, 0.1f, 0.9f, 1});

    RenderSystem system(world, *renderer, size);
    int layerCalls = 0;
    system.addSceneLayer([&](Renderer& r) {
        ++layerCalls;
        for (float x : {0.0f, 1.5f})
            r.submit(MeshKind::Sphere, glm::translate(Mat4(1), Vec3(x, 0, 0)), {0.9f, 0.9f, 0.1f, 1});
    });
    world.addSystem(system);
    world.runFrame(1.0 / 60);
    world.removeSystem(system);

    EXPECT_EQ(layerCalls, 1);
    // The ball from the scene and two spheres from the layer, each counted once although two
    // passes draw them.
    EXPECT_EQ(renderer->stats().instances, 3);
    EXPECT_EQ(renderer->stats().drawCalls, 2) << "one sphere batch in the shadow pass and one in the scene pass";
    const Image frame = renderer->readFrame();
    for (float x : {0.0f, 1.5f}) {
        const auto at = renderer->cameraView().worldToScreen({x, 0, -0.5f});
        ASSERT_TRUE(at);
        const Color pixel = pixelFromBottom(frame, int(at->x), int(at->y));
        EXPECT_GT(pixel.r, 0.3f) << x;
        // The layer's spheres are yellow and the ball is blue, so this also shows that each
        // instance in the batch kept its own colour.
        EXPECT_LT(pixel.b, pixel.r) << x;
    }
}

}  // namespace
