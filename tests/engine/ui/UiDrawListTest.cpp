/*
 * Checks what the interface puts into its draw list and where: cropped fill rectangles, alpha
 * products, back-to-front order, text baselines, and widgets that hang on a projected world
 * position. The scene tests build a small tree in a UiTestScene, call draw and read the items
 * back; after a change they draw again before reading the list. Rectangles are written as
 * lower-left corner and size in pixels, with y growing upwards. The world-space tests share a
 * fixture with one widget and a click counter.
 */
#include "UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Gives the first text item with exactly this string, or null if there is none. The pointer leads
// into the list, so the caller looks the item up again after each draw.
const UiDrawItem* findText(const UiDrawList& list, const std::string& text) {
    for (const UiDrawItem& item : list.items()) {
        if (item.kind == UiDrawKind::Text && item.text == text) return &item;
    }
    return nullptr;
}

TEST(UiFillTest, FillShowsItsPartOfTheRectAndOfTheSprite) {
    const UiScreenRect bar{{10, 20}, {100, 40}};
    struct Case {
        UiFillMethod method;
        float amount;
        UiScreenRect rect;
        Vec2 cropMin, cropMax;
    };
    // Each row gives the kept rect, then the crop as fractions of the sprite. From the right at
    // 0.25 the bar keeps 100 * 0.25 = 25 px and starts at 10 + 75 = 85, with the crop starting at
    // 0.75, so the sprite is cut rather than squeezed. From the top the kept 10 px start at 20 +
    // 30 = 50.
    const Case cases[] = {
        {UiFillMethod::None, 0.25f, {{10, 20}, {100, 40}}, {0, 0}, {1, 1}},
        {UiFillMethod::HorizontalFromLeft, 0.25f, {{10, 20}, {25, 40}}, {0, 0}, {0.25f, 1}},
        {UiFillMethod::HorizontalFromRight, 0.25f, {{85, 20}, {25, 40}}, {0.75f, 0}, {1, 1}},
        {UiFillMethod::VerticalFromBottom, 0.25f, {{10, 20}, {100, 10}}, {0, 0}, {1, 0.25f}},
        {UiFillMethod::VerticalFromTop, 0.25f, {{10, 50}, {100, 10}}, {0, 0.75f}, {1, 1}},
        // Amounts outside 0..1 are held at the ends.
        {UiFillMethod::HorizontalFromLeft, 1.5f, {{10, 20}, {100, 40}}, {0, 0}, {1, 1}},
        {UiFillMethod::VerticalFromTop, -1, {{10, 60}, {100, 0}}, {0, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        const UiFillPart part = fillPart(bar, c.method, c.amount);
        // The name table is indexed by the enum's value, so its order has to match the enum.
        const std::string what =
            std::string(kUiFillMethodNames[static_cast<std::size_t>(c.method)]) + " " + std::to_string(c.amount);
        // Exact comparison works because 0.25 and its products with these sizes have exact float
        // values.
        EXPECT_EQ(part.rect, c.rect) << what;
        EXPECT_EQ(part.cropMin, c.cropMin) << what;
        EXPECT_EQ(part.cropMax, c.cropMax) << what;
    }
}

TEST(UiDrawListTest, WhereNothingDrawsTheInterfaceIsLaidOutWithoutAList) {
    UiTestScene scene;
    UiImage& bar = scene.image(scene.canvas("Hud").sceneObject(), "Bar", {10, 20}, {100, 40});
    scene.ui.draw(0);
    ASSERT_EQ(scene.ui.drawList().size(), 1u);

    scene.ui.setDrawn(false);
    // Moves the bar to (300..400, 400..440). The point (310, 410) lies only in the new place and
    // (20, 30) only in the old one, so the two hit checks prove that layout ran although no list
    // was built.
    bar.sceneObject().getComponent<UiRect>()->setAnchoredPosition({300, 400});
    scene.ui.draw(0);
    EXPECT_EQ(scene.ui.drawList().size(), 0u) << "no list where nobody reads it";
    EXPECT_TRUE(scene.ui.isOverUi({310, 410})) << "the hit rectangles follow the layout";
    EXPECT_FALSE(scene.ui.isOverUi({20, 30}));
}

TEST(UiFillTest, FilledImageDrawsOnlyItsFilledPart) {
    UiTestScene scene;
    UiImage& bar = scene.image(scene.canvas("Hud").sceneObject(), "Progress", {10, 20}, {100, 40});
    bar.setSprite("RoundedBar");
    bar.setFillMethod(UiFillMethod::HorizontalFromLeft);
    bar.setFillAmount(0.5f);
    scene.ui.draw(0);
    ASSERT_EQ(scene.ui.drawList().size(), 1u);
    const UiDrawItem& quad = scene.ui.drawList().items()[0];
    EXPECT_EQ(scene.ui.spriteNames().nameOf(quad.sprite), "RoundedBar");
    EXPECT_EQ(quad.rect, (UiScreenRect{{10, 20}, {50, 40}}));
    EXPECT_EQ(quad.cropMax, Vec2(0.5f, 1));

    // At 0 the quad is left out of the list rather than added with zero width. Hit testing uses
    // the whole rect, (10..110, 20..60), so (100, 30) counts although even the half-filled bar
    // ended at x = 60.
    bar.setFillAmount(0);
    scene.ui.draw(0);
    EXPECT_EQ(scene.ui.drawList().size(), 0u) << "an empty bar draws nothing";
    EXPECT_TRUE(scene.ui.isOverUi({100, 30})) << "but its whole rectangle still catches the pointer";
}

TEST(UiDrawListTest, NestedGroupsMultiplyTheirAlpha) {
    UiTestScene scene;
    UiCanvas& canvas = scene.canvas("Window");
    canvas.sceneObject().addComponent<UiGroup>().setAlpha(0.5f);
    UiImage& panel = scene.image(canvas.sceneObject(), "Panel", {0, 0}, {100, 100});
    UiGroup& panelGroup = panel.sceneObject().addComponent<UiGroup>();
    panelGroup.setAlpha(0.5f);
    panel.setColor({1, 0, 0, 0.8f});
    scene.image(panel.sceneObject(), "Icon", {0, 0}, {10, 10});
    UiRect& caption = scene.rect(panel.sceneObject(), "Caption", {0, 0}, {100, 20});
    UiLabel& label = caption.sceneObject().addComponent<UiLabel>();
    label.setText("9");
    // With both groups at 0.5 this gives 0.5 * 0.5 * 0.5 = 0.125. The panel's own colour alpha of
    // 0.8 is not passed down: the icon below it ends at 0.25, not 0.2.
    label.setColor({0, 0, 0, 0.5f});

    scene.ui.draw(0);
    const auto items = scene.ui.drawList().items();
    // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
    // list. The parent comes before its children: panel, icon, caption.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.2f) << "panel: 0.5 * 0.5 * 0.8";
    EXPECT_EQ(items[0].color.r, 1);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.25f) << "icon below both groups";
    EXPECT_FLOAT_EQ(items[2].color.a, 0.125f) << "label colour with both groups";

    panelGroup.setAlpha(0);
    scene.ui.draw(0);
    EXPECT_EQ(scene.ui.drawList().size(), 0u) << "a group at alpha 0 draws nothing below it";
}

TEST(UiDrawListTest, ListIsBackToFrontBySortOrderThenTreeOrder) {
    UiTestScene scene;
    // The canvas with the higher sort order is made first, so a list in order of creation would
    // fail the test.
    UiCanvas& front = scene.canvas("Front", 5);
    UiCanvas& back = scene.canvas("Back", 0);
    scene.image(front.sceneObject(), "F", {0, 0}, {10, 10}).setSprite("f");
    UiImage& parent = scene.image(back.sceneObject(), "B1", {0, 0}, {10, 10});
    parent.setSprite("b1");
    scene.image(parent.sceneObject(), "B1child", {0, 0}, {10, 10}).setSprite("b1child");
    scene.image(back.sceneObject(), "B2", {0, 0}, {10, 10}).setSprite("b2");
    UiImage& off = scene.image(back.sceneObject(), "Off", {0, 0}, {10, 10});
    off.setSprite("off");
    // A disabled image adds no item, so "off" must be missing from the expected order.
    off.setEnabled(false);

    scene.ui.draw(0);
    std::vector<std::string> order;
    for (const UiDrawItem& item : scene.ui.drawList().items())
        order.push_back(scene.ui.spriteNames().nameOf(item.sprite));
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "b1child", "b2", "f"}));
}

TEST(UiDrawListTest, LabelLinesAreAlignedInTheirRect) {
    // Fallback font at size 20: 10 px per character, ascent 16, descent -4, 24 px between lines.
    UiTestScene scene;
    UiRect& box = scene.rect(scene.canvas("Hud").sceneObject(), "Box", {100, 200}, {200, 100});
    UiLabel& label = box.sceneObject().addComponent<UiLabel>();
    label.setFontSize(20);
    struct Case {
        UiTextAlignment alignment;
        const char* text;
        std::vector<std::pair<std::string, Vec2>> lines;
    };
    // One line is 20 px high, 16 above the baseline and 4 below. Centred in the box its top is at
    // 250 + 10 = 260, so the baseline is at 244; "abcd" is 40 px wide and starts at 100 + (200 -
    // 40) / 2 = 180. Each line is aligned by its own width: at the right, "ab" starts at 280 and
    // "cdef" at 260.
    const Case cases[] = {
        {UiTextAlignment::MiddleCenter, "abcd", {{"abcd", {180, 244}}}},
        {UiTextAlignment::UpperLeft, "abcd", {{"abcd", {100, 284}}}},
        {UiTextAlignment::LowerRight, "abcd", {{"abcd", {260, 204}}}},
        {UiTextAlignment::UpperRight, "ab\ncdef", {{"ab", {280, 284}}, {"cdef", {260, 260}}}},
        {UiTextAlignment::LowerLeft, "ab\n\ncdef", {{"ab", {100, 252}}, {"cdef", {100, 204}}}},
        // Three bytes, one code point: measured as one character.
        {UiTextAlignment::MiddleRight, "\xE2\x82\xAC", {{"\xE2\x82\xAC", {290, 244}}}},
    };
    for (const Case& c : cases) {
        label.setAlignment(c.alignment);
        label.setText(c.text);
        scene.ui.draw(0);
        const std::string what =
            kUiTextAlignmentNames[static_cast<std::size_t>(c.alignment)] + std::string(" ") + c.text;
        // A blank line makes no item but keeps its 24 px: in the LowerLeft case the last baseline
        // is at 204 and the first at 204 + 2 * 24 = 252.
        ASSERT_EQ(scene.ui.drawList().count(UiDrawKind::Text), c.lines.size()) << what;
        for (const auto& [text, baseline] : c.lines) {
            const UiDrawItem* item = findText(scene.ui.drawList(), text);
            ASSERT_NE(item, nullptr) << what << ": line " << text;
            EXPECT_EQ(item->baseline, baseline) << what << ": line " << text;
            EXPECT_EQ(item->textSize, 20) << what;
        }
    }
}

TEST(UiDrawListTest, TextSizeFollowsTheCanvasScale) {
    UiTestScene scene({1080, 1920});
    UiCanvas& canvas = scene.canvas("Hud", 0, UiScaleMode::ScaleWithShorterSide);
    UiRect& box = scene.rect(canvas.sceneObject(), "Box", {0, 0}, {200, 50});
    UiLabel& label = box.sceneObject().addComponent<UiLabel>();
    label.setText("LEVEL 3");
    label.setFontSize(30);
    scene.ui.draw(0);
    ASSERT_EQ(scene.ui.drawList().size(), 1u);
    // The shorter side gives a scale of 1080 / 540 = 2, so a font size of 30 becomes 60 px.
    EXPECT_EQ(scene.ui.drawList().items()[0].textSize, 60);
}

// The test camera maps world (x, y) to pixels (100 x + 10, 100 y + 20) and sees nothing behind z = 0.
std::optional<Vec2> testProjection(const Vec3& world) {
    // No value means the point cannot be shown, and the widget there is then neither drawn nor
    // hit.
    if (world.z < 0) return std::nullopt;
    return Vec2(100 * world.x + 10, 100 * world.y + 20);
}

// Holds one widget at world (1, 2, 3), which the test camera puts at pixel (110, 220). The pivot
// (0.5, 0) sets the bottom centre of its 100 x 20 rect there, so at scale 1 it covers (60..160,
// 220..240). The image is stretched over that whole rect.
class UiWorldSpaceTest : public ::testing::Test {
protected:
    UiWorldSpaceTest() {
        scene.ui.setProjection(testProjection);
        canvas = &scene.canvas("TakeBar", 0, UiScaleMode::ScaleWithShorterSide);
        canvas->setRenderMode(UiRenderMode::WorldSpace);
        SceneObject& object = canvas->sceneObject();
        object.setPosition({1, 2, 3});
        UiRect& rect = object.addComponent<UiRect>();
        rect.setSizeDelta({100, 20});
        rect.setPivot({0.5f, 0});
        UiRect& fill = scene.rect(object, "Fill", {0, 0}, {0, 0});
        fill.setAnchors({0, 0}, {1, 1});
        bar = &fill.sceneObject().addComponent<UiImage>();
        // Made after the fill, so it is the later sibling. It has neither rect nor image until a
        // test adds one.
        scene.world.createObject("Button", &object).addComponent<UiButton>().onClick().add([this] { ++clicks; });
    }

    UiTestScene scene;
    UiCanvas* canvas = nullptr;
    UiImage* bar = nullptr;
    int clicks = 0;
};

TEST_F(UiWorldSpaceTest, WidgetIsDrawnAroundItsProjectedPosition) {
    scene.ui.draw(0);
    ASSERT_EQ(scene.ui.drawList().size(), 1u);
    EXPECT_EQ(scene.ui.drawList().items()[0].rect, (UiScreenRect{{60, 220}, {100, 20}}));

    // It follows its object, and the canvas scaler sizes it.
    canvas->sceneObject().setPosition({2, 2, 3});
    // Position (2, 2, 3) projects to (210, 220) and the scale becomes 1080 / 540 = 2, so the
    // widget is 200 x 40 px and starts at 210 - 100 = 110.
    scene.ui.setScreenSize({1080, 1920});
    scene.ui.draw(0);
    EXPECT_EQ(scene.ui.drawList().items()[0].rect, (UiScreenRect{{110, 220}, {200, 40}}));
}

TEST_F(UiWorldSpaceTest, WidgetBehindTheCameraOrWithoutProjectionIsNeitherDrawnNorHit) {
    canvas->sceneObject().setPosition({1, 2, -1});
    scene.ui.draw(0);
    EXPECT_EQ(scene.ui.drawList().size(), 0u);
    EXPECT_FALSE(scene.ui.isOverUi({100, 225}));

    canvas->sceneObject().setPosition({1, 2, 3});
    // The widget is back in front of the camera at z = 3, so only the empty projection can keep it
    // out of the list.
    scene.ui.setProjection({});
    scene.ui.draw(0);
    EXPECT_EQ(scene.ui.drawList().size(), 0u);
}

TEST_F(UiWorldSpaceTest, ClickOnAWorldSpaceButtonReachesIt) {
    // The bar image is the button's sibling, not below it: it catches the press and nothing clicks.
    // The button object has no rect of its own, so an image on it covers the canvas's rect.
    scene.ui.pointerPressed({100, 225});
    scene.ui.pointerReleased();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(scene.ui.pointerOverUi());

    // As a later sibling than the bar, the button's new image lies in front of it and takes the
    // second press.
    SceneObject& button = *canvas->sceneObject().find("Button");
    button.addComponent<UiImage>();
    scene.ui.pointerPressed({100, 225});
    scene.ui.pointerReleased();
    EXPECT_EQ(clicks, 1);
}

}  // namespace

TEST(UiDrawListTest, ImagesCarryOneIdPerSpriteNameAndFollowANewName) {
    UiTestScene scene;
    UiCanvas& hud = scene.canvas("Hud");
    UiImage& first = scene.image(hud.sceneObject(), "A", {0, 0}, {10, 10});
    UiImage& second = scene.image(hud.sceneObject(), "B", {20, 0}, {10, 10});
    UiImage& plain = scene.image(hud.sceneObject(), "C", {40, 0}, {10, 10});
    first.setSprite("Disc");
    second.setSprite("Disc");
    scene.ui.draw(0);
    // Reads the list afresh at each call, so the same lambda serves before and after the names
    // change.
    const auto sprites = [&] {
        std::vector<UiSpriteId> ids;
        for (const UiDrawItem& item : scene.ui.drawList().items()) ids.push_back(item.sprite);
        return ids;
    };
    // Asked for by name after the draw, the id must be the one the items already carry.
    const UiSpriteId disc = scene.ui.spriteId("Disc");
    EXPECT_NE(disc, kNoSprite);
    EXPECT_EQ(sprites(), (std::vector<UiSpriteId>{disc, disc, kNoSprite})) << "a solid colour has no sprite";

    second.setSprite("RoundedBar");
    plain.setSprite("Disc");
    scene.ui.draw(0);
    EXPECT_EQ(sprites(), (std::vector<UiSpriteId>{disc, scene.ui.spriteId("RoundedBar"), disc}));
    // Disc and RoundedBar make two names: using a name again adds nothing, and kNoSprite takes no
    // entry.
    EXPECT_EQ(scene.ui.spriteNames().count(), 2u);
}
