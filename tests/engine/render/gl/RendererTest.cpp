/*
 * Drives the Renderer directly, without a World, and checks what it draws and what it counts. Most
 * tests call drawKnownScene, which sets the sky colour, camera and light, then submits meshes and
 * an overlay quad between beginFrame and endFrame. They then read the frame back and look at
 * pixels found through screenOf, or read the statistics. Screen positions count from the
 * bottom-left, as pixelFromBottom expects.
 */
#include "GlTestWindow.h"

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>

using namespace engine;

namespace {

const Color kFloor{0.3f, 0.7f, 0.3f, 1};
const Color kBox{0.9f, 0.1f, 0.1f, 1};
const Color kCorner{0, 0, 1, 1};
const Color kSky{0.55f, 0.7f, 0.85f, 1};

// Scales first and moves second, so the position is not multiplied by the scale.
Mat4 trs(Vec3 position, Vec3 scale) { return glm::scale(glm::translate(Mat4(1), position), scale); }

float brightness(Color c) { return c.r + c.g + c.b; }

// Alpha is left out of the comparison.
bool near(Color a, Color b, float tolerance = 0.04f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

// The camera above and behind the origin, looking along +Z and down at it.
CameraPose testCamera() {
    CameraPose pose;
    pose.position = {0, 6, -8};
    pose.rotation = lookRotation(-pose.position);
    pose.fieldOfView = 60;
    return pose;
}

class RendererTest : public GlTestWindow {
protected:
    // Floor, a red box on +X, a standing capsule on -X, a blue quad in the top-left corner; the light
    // comes from -X so that the capsule's shadow falls toward +X.
    void drawKnownScene(int extraBoxes = 0) {
        renderer->setClearColor(kSky);
        renderer->setCamera(testCamera());
        LightSettings light;
        // The way the light travels: toward +X and down at 45 degrees, so a shadow is as long as
        // its caster is high.
        light.direction = {1, -1, 0};
        light.shadowStrength = 1;
        renderer->setLight(light);
        renderer->beginFrame(size);
        renderer->submit(MeshKind::Plane, trs({0, 0, 0}, {20, 1, 20}), kFloor);
        renderer->submit(MeshKind::Box, trs({2, 0.5f, 0}, {1, 1, 1}), kBox);
        // The extra boxes are 0.1 wide and 0.2 apart, so they stay separate. Fifty of them run
        // from x = -6 to 3.8 at z = 6, behind the objects whose pixels are tested.
        for (int i = 0; i < extraBoxes; ++i)
            renderer->submit(MeshKind::Box, trs({-6.0f + static_cast<float>(i) * 0.2f, 0.1f, 6}, Vec3(0.1f)), kBox);
        renderer->submit(MeshKind::Capsule, trs({-2, 1, 0}, {0.5f, 2, 0.5f}), {0.9f, 0.8f, 0.2f, 1});
        renderer->drawRect({0, size.y - 30, 30, 30}, kCorner);
        renderer->endFrame();
    }

    Vec2 screenOf(Vec3 world) const {
        const auto point = renderer->cameraView().worldToScreen(world);
        EXPECT_TRUE(point.has_value());
        // A failed EXPECT does not end the test, so a point off the view still needs some value to
        // return.
        return point.value_or(Vec2(0));
    }

    Color pixelAt(const Image& frame, Vec2 screen) const {
        return pixelFromBottom(frame, int(screen.x), int(screen.y));
    }
};

TEST_F(RendererTest, KnownSceneShowsFloorBoxOnTheRightCornerQuadAndSky) {
    drawKnownScene();
    const Image frame = renderer->readFrame();
    ASSERT_EQ(frame.width(), int(size.x));

    const Vec2 box = screenOf({2, 0.5f, -0.5f});
    EXPECT_GT(box.x, size.x / 2) << "an object at +X must be right of the centre for a camera looking along +Z";
    const Color boxPixel = pixelAt(frame, box);
    EXPECT_GT(boxPixel.r, 0.3f);
    EXPECT_LT(boxPixel.g, 0.2f);

    // Mirrors x about the middle of the screen: in a window 200 wide, 150 becomes 50. A picture
    // flipped left to right would show up here or in the check of the box's side.
    const Color mirrored = pixelAt(frame, screenOf({2, 0.0f, -3}) * Vec2(-1, 1) + Vec2(size.x, 0));
    EXPECT_GT(mirrored.g, mirrored.r) << "floor colour expected where the box is mirrored to -X";

    EXPECT_TRUE(near(pixelFromBottom(frame, 10, int(size.y) - 10), kCorner));
    EXPECT_TRUE(near(pixelFromBottom(frame, int(size.x) - 5, int(size.y) - 5), kSky));
}

TEST_F(RendererTest, CharacterCastsAShadowOnTheFloorAwayFromTheLight) {
    drawKnownScene();
    const Image frame = renderer->readFrame();
    // The capsule stands 2 high at x = -2, so its shadow reaches to about x = 0 and covers -1.2.
    // The point at -2.8 is as far from the capsule on the side the light comes from.
    const Color shadowed = pixelAt(frame, screenOf({-1.2f, 0, 0}));
    const Color lit = pixelAt(frame, screenOf({-2.8f, 0, 0}));
    EXPECT_GT(lit.g, lit.r) << "floor expected on the lit side";
    EXPECT_LT(brightness(shadowed), brightness(lit) * 0.8f);
}

TEST_F(RendererTest, DrawsOneInstancedCallPerMeshKindAndPass) {
    drawKnownScene();
    const RenderStats few = renderer->stats();
    // Plane, box and capsule in the shadow and the scene pass, and one overlay run.
    EXPECT_EQ(few.drawCalls, 7);
    EXPECT_EQ(few.instances, 3);
    EXPECT_GT(few.triangles, 0);
    EXPECT_GT(few.cpuMilliseconds, 0.0);

    drawKnownScene(50);
    const RenderStats many = renderer->stats();
    // Fifty more boxes join the existing box batch, so the number of calls must not grow.
    EXPECT_EQ(many.drawCalls, 7);
    EXPECT_EQ(many.instances, 53);
    // Two passes, 50 boxes and 12 triangles a box: 1200 more.
    EXPECT_EQ(many.triangles - few.triangles, 2 * 50 * 12);
}

TEST_F(RendererTest, ScreenshotRoundTripsThroughPng) {
    drawKnownScene();
    const Image frame = renderer->readFrame();
    const std::string path = (std::filesystem::path(SHOPRAID_BINARY_DIR) / "test-output" / "known-scene.png").string();
    ASSERT_TRUE(frame.savePng(path));
    const auto loaded = Image::loadPng(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width(), frame.width());
    EXPECT_EQ(loaded->height(), frame.height());
    EXPECT_EQ(loaded->pixels(), frame.pixels());
}

TEST_F(RendererTest, TextIsDrawnInsideItsMeasuredWidth) {
    renderer->setClearColor({0, 0, 0, 1});
    renderer->beginFrame(size);
    const float width = renderer->measureText("HH", 40);
    renderer->drawText("HH", {20, 100}, 40, {1, 1, 1, 1});
    renderer->endFrame();
    const Image frame = renderer->readFrame();
    int insideLit = 0, outsideLit = 0;
    // The rows start 10 below the text's position, so that anything drawn under it is counted as
    // outside.
    for (int y = 90; y < 150; ++y) {
        for (int x = 0; x < int(size.x); ++x) {
            // Half of the greatest brightness, 3, so faint edge pixels do not count as lit.
            const bool lit = brightness(pixelFromBottom(frame, x, y)) > 1.5f;
            // The extra column allows for a measured width that ends within a pixel.
            const bool inside = x >= 20 && x <= 20 + int(width) + 1 && y >= 100;
            (inside ? insideLit : outsideLit) += lit ? 1 : 0;
        }
    }
    EXPECT_GT(width, 40.0f);
    EXPECT_GT(insideLit, 100);
    EXPECT_EQ(outsideLit, 0);
}

}  // namespace
