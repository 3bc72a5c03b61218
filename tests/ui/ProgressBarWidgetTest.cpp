/*
 * Checks the progress bar widgets and the billboards against a real world, interface and camera,
 * reading results both from the components and from the interface's draw list. Flat bars are built
 * in code by pointerBar(), while the world-space bar is instantiated from the test's own content
 * folder by takeBar(). The camera is left out until a test calls addCamera(), so the case without
 * one can be tried too. Frames must run between a change and a check of anything on screen or of a
 * billboard's turn.
 */
#include "engine/catalog/EngineTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "flow/Locator.h"
#include "ui/BarWithPointerWidget.h"
#include "ui/ItemViewWidget.h"
#include "ui/ProgressBarLookAtCameraWidget.h"
#include "ui/UiTypes.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <limits>
#include <optional>
#include <string>

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Vec2 kScreen{540, 960};

// The default tolerance is a thousandth of a pixel; the overload for world positions and
// directions is ten times tighter.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

void expectNear(const Vec3& actual, const Vec3& expected, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A world with the interface, a camera above and behind the origin that the Locator names, and the
// world-space bar of tests/ui/data/TakeProgressBar.json.
class ProgressBarTest : public ::testing::Test {
protected:
    // Types are registered before a test loads a template, since the library builds its components
    // from this registry.
    ProgressBarTest() {
        engine::registerEngineTypes(types);
        game::registerUi(types);
    }
    void SetUp() override {
        world.addSystem(ui);
        // The camera is looked up on each call, not once, so one added later in a test is picked
        // up. Without a camera the point has no place on screen and the result is empty.
        ui.setProjection([this](const Vec3& point) -> std::optional<Vec2> {
            const engine::Camera* camera = engine::Camera::main(world);
            return camera ? camera->view(kScreen).worldToScreen(point) : std::nullopt;
        });
    }
    // Unloads the objects while the interface and the content library are still alive, as members
    // are destroyed only after this.
    void TearDown() override { world.unloadAll(); }

    // The camera stands at (0, 8, -8) and looks along (0, -8, 8), straight at the origin. The
    // tests repeat that position as a literal in their expected directions, so the two must change
    // together.
    engine::Camera& addCamera() {
        engine::SceneObject& object = world.createObject("Camera");
        object.setPosition({0, 8, -8});
        object.setRotation(engine::lookRotation(Vec3(0, -8, 8)));
        engine::Camera& camera = object.addComponent<engine::Camera>();
        world.createObject("Locator").addComponent<game::Locator>().SetMainCamera(&camera);
        return camera;
    }
    engine::CameraView cameraView() { return engine::Camera::main(world)->view(kScreen); }
    engine::SceneObject& takeBar() {
        return *library.load<engine::Template>("TakeProgressBar")
                    .instantiate(world, Vec3(0), engine::identityRotation());
    }
    // Hands back both images through its reference parameters. The bar is 200 wide and its pointer
    // sits at the centre by default, which is why the tests let the pointer travel from -100 to
    // 100.
    engine::SceneObject& pointerBar(engine::UiImage*& fill, engine::UiImage*& pointer) {
        engine::SceneObject& canvas = world.createObject("Hud");
        canvas.addComponent<engine::UiCanvas>();
        engine::SceneObject& bar = world.createObject("Bar", &canvas);
        bar.addComponent<engine::UiRect>().setSizeDelta({200, 20});
        fill = &bar.addComponent<engine::UiImage>();
        fill->setFillMethod(engine::UiFillMethod::HorizontalFromLeft);
        engine::SceneObject& marker = world.createObject("Pointer", &bar);
        marker.addComponent<engine::UiRect>().setSizeDelta({8, 30});
        pointer = &marker.addComponent<engine::UiImage>();
        return bar;
    }
    // The quads of the draw list with the given sprite.
    std::vector<engine::UiScreenRect> quads(const std::string& sprite) const {
        std::vector<engine::UiScreenRect> found;
        // The items are kept in draw order, and a caller may rely on it to tell the back of a bar
        // from the fill drawn over it.
        for (const engine::UiDrawItem& item : ui.drawList().items()) {
            if (item.kind == engine::UiDrawKind::Quad && ui.spriteNames().nameOf(item.sprite) == sprite)
                found.push_back(item.rect);
        }
        return found;
    }
    void frame() { world.runFrame(1.0 / 60.0); }

    engine::World world;
    engine::UiSystem ui{world, kScreen};
    engine::TypeRegistry types;
    engine::ContentLibrary library{world, SHOPRAID_SOURCE_DIR "/tests/ui/data", types};
};

}  // namespace

TEST_F(ProgressBarTest, ThePointerTravelsWithTheClampedProgress) {
    struct Case {
        float progress;
        float fill;
        Vec2 pointer;
    };
    // The pointer's place is -100 + 200 × the clamped progress: 0.25 gives -50, while 1.5 is
    // clamped to 1 and gives 100. Not-a-number counts as 0, so it can't reach the fill or the
    // position.
    const Case cases[] = {
        {0.5f, 0.5f, {0, 0}},
        {0, 0, {-100, 0}},
        {0.25f, 0.25f, {-50, 0}},
        {1, 1, {100, 0}},
        {1.5f, 1, {100, 0}},
        {-0.5f, 0, {-100, 0}},
        // A level without a target: not-a-number before its first delivery, +infinity after it.
        {std::numeric_limits<float>::quiet_NaN(), 0, {-100, 0}},
        {std::numeric_limits<float>::infinity(), 1, {100, 0}},
    };
    engine::UiImage* fill = nullptr;
    engine::UiImage* pointer = nullptr;
    engine::SceneObject& bar = pointerBar(fill, pointer);
    auto& widget = bar.addComponent<game::BarWithPointerWidget>();
    widget.SetBar(fill);
    widget.SetPointer(pointer);
    widget.SetPointerTravel({-100, 0}, {100, 0});
    frame();
    EXPECT_EQ(widget.Pointer(), pointer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        // Fill and anchored position must change within this call, as both are read before the
        // next frame.
        widget.SetProgress(c.progress);
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.fill);
        expectNear(pointer->sceneObject().getComponent<engine::UiRect>()->anchoredPosition(), c.pointer, "pointer");
        frame();
        // On screen: the bar is centred on the 540 x 960 screen, the pointer's centre rides its fill edge.
        const engine::UiScreenRect shown = pointer->sceneObject().getComponent<engine::UiRect>()->screenRect();
        // The screen is 540 wide, so its middle is 270: a progress of 0.25 puts the pointer's
        // centre at 270 - 50 = 220.
        EXPECT_NEAR(shown.center().x, 270 + c.pointer.x, 1e-3f);
    }
}

TEST_F(ProgressBarTest, ABarWithoutItsImagesSaysSoOnceAndGoesOn) {
    engine::log::Capture capture;
    engine::SceneObject& object = world.createObject("Good");
    auto& plain = object.addComponent<game::ProgressBarWidget>();
    auto& pointerBar = object.addComponent<game::BarWithPointerWidget>();
    engine::UiImage& image = object.addComponent<engine::UiImage>();
    // The second widget gets its bar but no pointer, and the first gets nothing at all, so each
    // has a different lack to report.
    pointerBar.SetBar(&image);
    for (float progress : {0.1f, 0.2f, 0.3f}) {
        plain.SetProgress(progress);
        pointerBar.SetProgress(progress);
    }
    // Three updates to two widgets could give six errors; two means each widget spoke once.
    EXPECT_EQ(capture.count(engine::log::Level::Error), 2u);
    EXPECT_TRUE(capture.contains(engine::log::Level::Error, "ProgressBarWidget on 'Good' has no _bar image"));
    EXPECT_TRUE(capture.contains(engine::log::Level::Error,
                                 "BarWithPointerWidget on 'Good' needs a _pointer image with a UiRect"));
    // The last of the three values, so the fill kept following after the error was logged.
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.3f) << "the fill still works without the pointer";
}

TEST_F(ProgressBarTest, AWorldBarFollowsItsPointFacesTheCameraAndShowsItsFill) {
    addCamera();
    engine::SceneObject& good = world.createObject("Good");
    good.setPosition({1, 0, 2});
    engine::SceneObject& bar = takeBar();
    auto& widget = *bar.getComponent<game::ProgressBarLookAtCameraWidget>();
    widget.SetFollowPoint(&good);
    widget.SetProgress(0.25f);

    // The second place shows that the bar keeps following, and is not just set once from where the
    // good first stood.
    for (const Vec3& at : {Vec3(1, 0, 2), Vec3(-2, 0, 5)}) {
        good.setPosition(at);
        frame();
        frame();  // it turns before it moves, so it faces the camera from its new place a frame later
        // The bar hovers 2 above the point it follows: a good at (1, 0, 2) puts it at (1, 2, 2).
        const Vec3 above = at + Vec3(0, 2, 0);
        expectNear(bar.position(), above, "position");
        // Forward points from the bar to the camera: from (1, 2, 2) that is (-1, 6, -10) before it
        // is scaled to length one.
        expectNear(bar.forward(), glm::normalize(Vec3(0, 8, -8) - above), "faces the camera");

        const Vec2 pixel = *cameraView().worldToScreen(above);
        const auto frames = quads("RoundedFrame");
        const auto bars = quads("RoundedBar");
        // Checked with ASSERT because the lines below index into both lists.
        ASSERT_EQ(frames.size(), 1u);
        ASSERT_EQ(bars.size(), 2u) << "the back and the fill";
        expectNear(frames[0].center(), pixel, "the frame is centred on the projected point");
        EXPECT_EQ(frames[0].size, Vec2(120, 24));
        // The frame is 120 wide with a border of 4 on each side, which leaves 112; a quarter of
        // that is 28. Index 1 is the fill, drawn after the back.
        EXPECT_NEAR(bars[1].size.x, 0.25f * 112, 1e-3f) << "a quarter of the inner width";
        EXPECT_NEAR(bars[1].min.x, frames[0].min.x + 4, 1e-3f) << "filled from the left";
    }
}

TEST_F(ProgressBarTest, WithoutAFollowPointTheBarOnlyTurns) {
    addCamera();
    engine::SceneObject& bar = takeBar();
    // No follow point is set, so this position must survive the frames and only the rotation may
    // change.
    bar.setPosition({3, 1, 4});
    frame();
    frame();
    expectNear(bar.position(), {3, 1, 4}, "position");
    expectNear(bar.forward(), glm::normalize(Vec3(0, 8, -8) - Vec3(3, 1, 4)), "faces the camera");
}

TEST_F(ProgressBarTest, BillboardsFaceTheCameraAndWarnOnceWithoutOne) {
    engine::SceneObject& item = world.createObject("Item");
    item.setPosition({-4, 0, 6});
    item.addComponent<game::ItemViewWidget>();
    engine::SceneObject& good = world.createObject("Good");
    engine::SceneObject& bar = takeBar();
    // The bar is given a point to follow even though there is no camera yet, to show that
    // following doesn't depend on one.
    bar.getComponent<game::ProgressBarLookAtCameraWidget>()->SetFollowPoint(&good);
    good.setPosition({5, 0, 5});
    {
        // The capture covers only the frames without a camera and ends with this block.
        engine::log::Capture capture;
        frame();
        frame();
        // Two billboards over two frames give two warnings, not four: each warns once and then
        // stays quiet.
        EXPECT_EQ(capture.count(engine::log::Level::Warn), 2u);
        EXPECT_TRUE(capture.contains(engine::log::Level::Warn, "ItemViewWidget on 'Item': no main camera to face"));
        expectNear(bar.position(), {5, 2, 5}, "still follows its point");
    }
    addCamera();
    // One frame is enough for the item, which doesn't move: the direction from its place is right
    // at the first turn. The earlier warning must not stop it from facing a camera that comes
    // later.
    frame();
    expectNear(item.forward(), glm::normalize(Vec3(0, 8, -8) - Vec3(-4, 0, 6)), "faces the camera");
    expectNear(item.position(), {-4, 0, 6}, "keeps its place");
}
