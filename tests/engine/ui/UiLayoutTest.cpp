/*
 * Checks how anchors, pivots, size deltas and canvas scale turn into screen rectangles, and how
 * these go back into layout units when code moves or resizes an element. The tests change an
 * element, run layout and compare its screenRect; a few look at the transform before the next
 * layout, where it must already be right. Many share one sample window with a corner button, a
 * stretched bar, a centred button and a full-screen dimmer. Bad input is checked through captured
 * log messages and the values that stay unchanged.
 */
#include "UiTestScene.h"

#include "engine/log/Log.h"
#include "engine/ui/UiSpriteSizes.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Allows an error of 0.001 px per coordinate, since scaling and the way back through the transform
// can round.
void expectRect(const UiScreenRect& actual, Vec2 min, Vec2 size, const std::string& what) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f) << what;
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f) << what;
}

// A game window laid out for a 540x960 reference, scaled by the shorter side.
struct Window {
    // The scene helper takes position, size, one anchor point and the pivot. Stretched parts
    // therefore get their two different anchors from setAnchors afterwards. The window only refers
    // to elements in the scene, so the scene has to outlive it.
    explicit Window(UiTestScene& scene) : canvas(scene.canvas("Window", 0, UiScaleMode::ScaleWithShorterSide)) {
        SceneObject& root = canvas.sceneObject();
        settings = &scene.rect(root, "Settings", {-20, -20}, {80, 80}, {1, 1}, {1, 1});
        // On the stretched axis the size is relative to the parent: -80 makes the bar 540 - 80 =
        // 460 units wide. The pivot is the top edge, 120 below the canvas top, so the bar starts
        // at y = 960 - 120 - 30 = 810.
        bar = &scene.rect(root, "Bar", {0, -120}, {-80, 30}, {0, 1}, {0.5f, 1});
        bar->setAnchors({0, 1}, {1, 1});
        barFill = &scene.rect(bar->sceneObject(), "Fill", {0, 0}, {-10, -10}, {0, 0}, {0.5f, 0.5f});
        barFill->setAnchors({0, 0}, {1, 1});
        play = &scene.rect(root, "Play", {0, -200}, {300, 100}, {0.5f, 0.5f}, {0.5f, 0.5f});
        dimmer = &scene.rect(root, "Dimmer", {0, 0}, {0, 0}, {0, 0}, {0.5f, 0.5f});
        dimmer->setAnchors({0, 0}, {1, 1});
    }
    UiCanvas& canvas;
    UiRect* settings;
    UiRect* bar;
    UiRect* barFill;
    UiRect* play;
    UiRect* dimmer;
};

TEST(UiLayoutTest, AnchoredWindowAtSeveralScreenSizes) {
    struct Case {
        Vec2 screen;
        Vec2 settingsMin, settingsSize;
        Vec2 barMin, barSize;
        Vec2 fillMin, fillSize;
        Vec2 playMin, playSize;
    };
    // In the landscape row the canvas is 1920 / 2 by 1080 / 2 = 960 x 540 units. Play's centre is
    // then at (480, 270 - 200) = (480, 70), its corner at (330, 20), and doubled that is (660,
    // 40).
    const Case cases[] = {
        // Reference size: layout units are pixels.
        {{540, 960}, {440, 860}, {80, 80}, {40, 810}, {460, 30}, {45, 815}, {450, 20}, {120, 230}, {300, 100}},
        // Twice the reference: everything doubles.
        {{1080, 1920}, {880, 1720}, {160, 160}, {80, 1620}, {920, 60}, {90, 1630}, {900, 40}, {240, 460}, {600, 200}},
        // A taller phone: the canvas is 540x1170 units, top-anchored parts move up with the top edge.
        {{1080, 2340}, {880, 2140}, {160, 160}, {80, 2040}, {920, 60}, {90, 2050}, {900, 40}, {240, 670}, {600, 200}},
        // Landscape: the shorter side still sets the scale (1080 / 540).
        {{1920, 1080}, {1720, 880}, {160, 160}, {80, 780}, {1760, 60}, {90, 790}, {1740, 40}, {660, 40}, {600, 200}},
    };
    for (const Case& c : cases) {
        UiTestScene scene(c.screen);
        Window window(scene);
        scene.ui.layout();
        const std::string at = std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
        expectRect(window.settings->screenRect(), c.settingsMin, c.settingsSize, "settings at " + at);
        expectRect(window.bar->screenRect(), c.barMin, c.barSize, "bar at " + at);
        expectRect(window.barFill->screenRect(), c.fillMin, c.fillSize, "bar fill at " + at);
        expectRect(window.play->screenRect(), c.playMin, c.playSize, "play at " + at);
        expectRect(window.dimmer->screenRect(), {0, 0}, c.screen, "dimmer at " + at);
    }
}

TEST(UiLayoutTest, ResizingKeepsAnchoredPositions) {
    UiTestScene scene({540, 960});
    Window window(scene);
    scene.ui.layout();
    scene.ui.setScreenSize({1080, 2340});
    scene.ui.layout();
    expectRect(window.settings->screenRect(), {880, 2140}, {160, 160}, "settings after resize");
    // The anchored position is in layout units and compared exactly: a layout at another scale
    // must not write a changed value back.
    EXPECT_EQ(window.settings->anchoredPosition(), Vec2(-20, -20));
}

TEST(UiLayoutTest, ScaleFactorOfEachScaleMode) {
    struct Case {
        UiScaleMode mode;
        Vec2 screen;
        float factor;
    };
    const Case cases[] = {
        {UiScaleMode::ConstantPixelSize, {1080, 1920}, 1},
        {UiScaleMode::ScaleWithWidth, {1080, 1920}, 2},
        {UiScaleMode::ScaleWithWidth, {1920, 1080}, 1920.0f / 540},
        {UiScaleMode::ScaleWithShorterSide, {1920, 1080}, 2},
        {UiScaleMode::ScaleWithShorterSide, {720, 2000}, 720.0f / 540},
    };
    UiTestScene scene;
    UiCanvas& canvas = scene.canvas("Canvas");
    for (const Case& c : cases) {
        canvas.setScaleMode(c.mode);
        // The screen size is passed in, so the factor can be checked without a layout. For 1920 x
        // 1080 the width gives 1920 / 540, about 3.56, and the shorter side 1080 / 540 = 2.
        EXPECT_FLOAT_EQ(canvas.scaleFactor(c.screen), c.factor) << kUiScaleModeNames[static_cast<std::size_t>(c.mode)];
    }
}

TEST(UiLayoutTest, BadReferenceResolutionIsReportedAndDrawsAtPixelSize) {
    // Made before the bad value is used, so that the message is caught.
    log::Capture capture;
    UiTestScene scene;
    UiCanvas& canvas = scene.canvas("Hud", 0, UiScaleMode::ScaleWithWidth);
    canvas.setReferenceResolution({0, 960});
    EXPECT_FLOAT_EQ(canvas.scaleFactor({1080, 1920}), 1);
    EXPECT_TRUE(
        capture.contains(log::Level::Error, "UiCanvas on 'Hud': reference resolution (0, 960) must be positive"));
}

TEST(UiLayoutTest, BadAnchorsAreRefused) {
    log::Capture capture;
    UiTestScene scene;
    UiRect& rect = scene.rect(scene.canvas("Hud").sceneObject(), "Bar", {0, 0}, {10, 10}, {0.2f, 0.2f});
    // Only x is the wrong way round, 1 above 0, while y is in order. One bad axis refuses the
    // whole call, and the old anchors at 0.2 stay.
    rect.setAnchors({1, 0}, {0, 1});
    EXPECT_EQ(rect.anchorMin(), Vec2(0.2f, 0.2f));
    EXPECT_TRUE(
        capture.contains(log::Level::Error, "UiRect on 'Hud/Bar': anchor min (1, 0) lies above anchor max (0, 1)"));
}

TEST(UiLayoutTest, WorldPositionsBelowAScreenCanvasAreScreenPixels) {
    UiTestScene scene({1080, 1920});
    Window window(scene);
    scene.ui.layout();
    const Vec3 pivot = window.settings->sceneObject().position();
    // The settings pivot is its top-right corner: (540 - 20) * 2 = 1040 and (960 - 20) * 2 = 1880.
    EXPECT_NEAR(pivot.x, 1040, 1e-3f);
    EXPECT_NEAR(pivot.y, 1880, 1e-3f);
}

TEST(UiLayoutTest, MovingTheTransformMovesTheElement) {
    // Tweens and game code move interface elements through their scene objects.
    UiTestScene scene({1080, 1920});
    Window window(scene);
    scene.ui.layout();
    SceneObject& play = window.play->sceneObject();
    // Play's pivot is its centre and it measures 600 x 200 px here, so it starts at (300 - 300,
    // 400 - 100) = (0, 300). Layout has to take the moved transform over into the anchored
    // position instead of putting the element back.
    play.setPosition({300, 400, 0});
    scene.ui.layout();
    expectRect(window.play->screenRect(), {0, 300}, {600, 200}, "play after the move");
    // 300 px is 150 units, the centre anchor lies at 270 units.
    EXPECT_NEAR(window.play->anchoredPosition().x, -120, 1e-3f);
    EXPECT_NEAR(window.play->anchoredPosition().y, -280, 1e-3f);
}

TEST(UiLayoutTest, ScreenPositionPutsThePivotOnAPixel) {
    UiTestScene scene({1080, 1920});
    Window window(scene);
    scene.ui.layout();
    // The pivot is the top-right corner, so the 160 px square starts at (500 - 160, 600 - 160) =
    // (340, 440).
    window.settings->setScreenPosition({500, 600});
    EXPECT_NEAR(window.settings->sceneObject().position().x, 500, 1e-3f) << "the transform follows at once";
    scene.ui.layout();
    expectRect(window.settings->screenRect(), {340, 440}, {160, 160}, "settings placed by its top-right pivot");
}

TEST(UiLayoutTest, LocalScaleScalesAboutThePivotAndCarriesToChildren) {
    UiTestScene scene;
    Window window(scene);
    window.play->sceneObject().setLocalScale({1.5f, 1.5f, 1});
    // Its offset and its size both grow with the parent: 10 * 1.5 = 15 from Play's corner at (45,
    // 205) gives (60, 220), and 20 * 1.5 gives 30.
    UiRect& icon = scene.rect(window.play->sceneObject(), "Icon", {10, 10}, {20, 20}, {0, 0}, {0, 0});
    scene.ui.layout();
    // Play's centre stays at (270, 280).
    expectRect(window.play->screenRect(), {45, 205}, {450, 150}, "scaled play");
    expectRect(icon.screenRect(), {60, 220}, {30, 30}, "icon inside it");

    // A scale of 0 must leave a finite, empty rect on the pivot.
    window.play->sceneObject().setLocalScale({0, 0, 1});
    scene.ui.layout();
    expectRect(window.play->screenRect(), {270, 280}, {0, 0}, "popped out");
}

TEST(UiLayoutTest, SetSizeAccountsForStretchedAnchors) {
    UiTestScene scene;
    Window window(scene);
    scene.ui.layout();
    // The width is stretched over a 540 unit parent, so 500 is stored as 500 - 540 = -40. The
    // anchors coincide in y, where 40 is stored as it is.
    window.bar->setSize({500, 40});
    EXPECT_EQ(window.bar->sizeDelta(), Vec2(-40, 40));
    scene.ui.layout();
    EXPECT_EQ(window.bar->screenRect().size, Vec2(500, 40));
}

TEST(UiLayoutTest, ElementShownUnderAPlacedParentIsPlacedAtOnce) {
    // A pooled coin becomes active and is moved in the same frame, before the next layout.
    UiTestScene scene;
    Window window(scene);
    UiRect& coin = scene.rect(window.play->sceneObject(), "Coin", {0, 0}, {20, 20}, {0.5f, 0.5f}, {0.5f, 0.5f});
    coin.sceneObject().setActive(false);
    scene.ui.layout();
    coin.sceneObject().setActive(true);
    // No layout has run since the coin became active, so this position must come from its parent's
    // placement: Play's centre at x = 270. The move below builds on it, and a stale value would
    // carry over into the result.
    EXPECT_NEAR(coin.sceneObject().position().x, 270, 1e-3f);
    coin.sceneObject().setPosition(coin.sceneObject().position() + Vec3(30, 40, 0));
    scene.ui.layout();
    expectRect(coin.screenRect(), {290, 310}, {20, 20}, "moved coin");
}

}  // namespace

namespace {

// Knows one sprite, "Coin", of 64 x 48 pixels.
class CoinSizes final : public UiSpriteSizes {
public:
    // An unknown name gives no value, which setNativeSize reports as a warning.
    std::optional<Vec2> spriteSize(std::string_view name) const override {
        if (name == "Coin") return Vec2(64, 48);
        return std::nullopt;
    }
};

TEST(UiLayoutTest, NativeSizeComesFromTheSpriteSizes) {
    log::Capture capture;
    UiTestScene scene;
    CoinSizes sizes;
    scene.ui.setSpriteSizes(&sizes);
    UiImage& icon = scene.image(scene.canvas("Hud").sceneObject(), "Icon", {0, 0}, {10, 10});
    UiRect& rect = *icon.sceneObject().getComponent<UiRect>();

    icon.setSprite("Coin");
    icon.setNativeSize();
    scene.ui.layout();
    EXPECT_EQ(rect.screenRect().size, Vec2(64, 48));

    // From here on the calls fail, each with its own warning, and the size taken from "Coin" has
    // to survive them.
    icon.setSprite("Gem");
    icon.setNativeSize();
    EXPECT_TRUE(capture.contains(log::Level::Warn, "UiImage on 'Hud/Icon': no size known for sprite 'Gem'"));
    icon.setSprite("");
    icon.setNativeSize();
    EXPECT_TRUE(capture.contains(log::Level::Warn, "UiImage on 'Hud/Icon' has no sprite"));
    EXPECT_EQ(rect.sizeDelta(), Vec2(64, 48)) << "failed calls leave the size alone";
}

}  // namespace
