/*
 * Checks what the stick widget really draws, by reading the interface's draw list instead of the
 * widget's own state. Most tests pair a manager built in code with the stick template from the
 * game's content, run one frame so that both are set up, and then play touches one per frame. The
 * manager turns the touches into base and knob positions, the widget moves its two images there,
 * and the drawn quads are compared with the expected places. The last test builds the canvas by
 * hand instead, because it needs one with parts left out.
 */
#include "engine/catalog/EngineTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/input/InputFrameSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSystem.h"
#include "input/InputManager.h"
#include "input/InputTypes.h"
#include "input/StickWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec2;
using engine::input::InputEventType;
using game::DeadZoneInPercent;
using game::InputManager;

namespace {

struct Touch {
    enum Kind { Press, Move, Release } kind;
    Vec2 position{0, 0};
};

Touch press(float x, float y) { return {Touch::Press, {x, y}}; }
Touch move(float x, float y) { return {Touch::Move, {x, y}}; }
Touch release() { return {Touch::Release}; }

// The drawn stick: the base's and the knob's quads of the draw list, or nothing while hidden.
struct DrawnStick {
    // The rectangles below hold meaningful values only while this is true.
    bool shown = false;
    engine::UiScreenRect base;
    engine::UiScreenRect knob;
};

// A 1000 x 1000 screen with the input system, the input manager and the interface, and the stick
// canvas of content/templates/ui/Stick.json. Every frame is one physics step long.
class StickWidgetTest : public ::testing::Test {
protected:
    // The library member is constructed on the still empty registry; the types go in here, ahead
    // of any template load in a test.
    StickWidgetTest() {
        engine::registerEngineTypes(types);
        game::registerInput(types);
    }
    void SetUp() override {
        world.provide(&input);
        input.setScreenSize(1000, 1000);
        world.addSystem(inputFrames);
        world.addSystem(ui);
    }
    void TearDown() override {
        world.unloadAll();
        world.provide<engine::input::InputSystem>(nullptr);
    }

    // Configures the manager while its object is inactive, but runs no frame: the caller does that
    // after creating the stick as well, so both go through their first frame together.
    InputManager& makeManager(bool fixedStick, const DeadZoneInPercent& deadZone = {}, float radius = 200) {
        engine::SceneObject& object = world.createObject("Input");
        object.setActive(false);
        InputManager& manager = object.addComponent<InputManager>();
        manager.SetFixedStick(fixedStick);
        manager.SetDeadZone(deadZone);
        manager.SetStickRadius(radius);
        object.setActive(true);
        return manager;
    }
    engine::SceneObject& makeStick() {
        return *library.load<engine::Template>("templates/ui/Stick")
                    .instantiate(world, engine::Vec3(0), engine::identityRotation());
    }
    void frame() { world.runFrame(engine::Time::kFixedDeltaTime); }
    void apply(const Touch& touch) {
        switch (touch.kind) {
            case Touch::Press: input.push({InputEventType::Press, touch.position}); break;
            case Touch::Move: input.push({InputEventType::Move, touch.position}); break;
            case Touch::Release: input.push({InputEventType::Release}); break;
        }
        frame();
    }
    // Collects the quads drawn with the "Disc" sprite and tells them apart by their order alone:
    // the base is the knob's parent and comes first in the list. None means the stick is hidden.
    // Any count other than two fails the test and is returned as hidden, so callers never read a
    // missing rectangle. Another image using that sprite on this screen would break the count.
    DrawnStick drawn() const {
        DrawnStick stick;
        std::vector<engine::UiScreenRect> quads;
        for (const engine::UiDrawItem& item : ui.drawList().items()) {
            if (item.kind == engine::UiDrawKind::Quad && ui.spriteNames().nameOf(item.sprite) == "Disc")
                quads.push_back(item.rect);
        }
        if (quads.empty()) return stick;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns one; the next line does the early return.
        EXPECT_EQ(quads.size(), 2u) << "base and knob";
        if (quads.size() != 2) return stick;
        return {true, quads[0], quads[1]};
    }

    engine::input::InputSystem input;
    engine::World world;
    engine::input::InputFrameSystem inputFrames{input};
    engine::UiSystem ui{world, {1000, 1000}};
    engine::TypeRegistry types;
    engine::ContentLibrary library{world, SHOPRAID_SOURCE_DIR "/content", types};
};

// Compares centres only, so the check holds for the base and the smaller knob alike, whatever
// their sizes.
void expectCentre(const engine::UiScreenRect& rect, Vec2 centre, const std::string& what) {
    EXPECT_NEAR(rect.center().x, centre.x, 1e-3f) << what;
    EXPECT_NEAR(rect.center().y, centre.y, 1e-3f) << what;
}

}  // namespace

TEST_F(StickWidgetTest, TheBaseSpansTwiceTheRadiusAndTheKnobKeepsItsSize) {
    // The radius differs from the helper's 200, so the base's size has to come from the manager: 2
    // * 150 = 300. The knob's 140 does not depend on it.
    makeManager(true, {}, 150);
    makeStick();
    frame();
    EXPECT_FALSE(drawn().shown) << "hidden until a drag starts, as the scene data has it";
    apply(press(500, 500));
    const DrawnStick stick = drawn();
    ASSERT_TRUE(stick.shown);
    EXPECT_EQ(stick.base.size, Vec2(300, 300));
    EXPECT_EQ(stick.knob.size, Vec2(140, 140));
    expectCentre(stick.base, {500, 500}, "base");
    expectCentre(stick.knob, {500, 500}, "knob on the base before any move");
}

// Plays each row on a fresh manager and stick and compares only the final picture. Hidden rows
// leave both positions empty, as there is nothing drawn to compare.
TEST_F(StickWidgetTest, BaseAndKnobFollowTheManager) {
    struct Case {
        const char* name;
        bool fixedStick;
        DeadZoneInPercent deadZone;
        float radius;
        std::vector<Touch> touches;
        bool shown;
        Vec2 base;
        Vec2 knob;
    };
    // The margins are listed as up, down, left, right, so 0.2f in second place ends the bottom
    // margin at y = 200. In the row with the radius of 100 the pointer at x = 50 pulls the base to
    // 50 + 100 = 150, short of the left edge at 200. In the last row the second press must move
    // the base to (200, 300) with nothing left of the first drag; the knob is 100 away, within the
    // radius, and so sits under the pointer.
    const Case cases[] = {
        {"fixed, within the radius", true, {}, 200, {press(500, 500), move(600, 500)}, true, {500, 500}, {600, 500}},
        {"fixed, beyond the radius", true, {}, 200, {press(500, 500), move(900, 500)}, true, {500, 500}, {700, 500}},
        {"floating, beyond the radius",
         false,
         {},
         200,
         {press(500, 500), move(900, 500)},
         true,
         {700, 500},
         {900, 500}},
        {"released", true, {}, 200, {press(500, 500), move(600, 500), release()}, false, {}, {}},
        {"press in the bottom margin", true, {0, 0.2f, 0, 0}, 200, {press(500, 150), move(600, 150)}, false, {}, {}},
        {"press on the bottom margin", true, {0, 0.2f, 0, 0}, 200, {press(500, 200)}, true, {500, 200}, {500, 200}},
        // The floating base is pulled to x = 150, inside the left margin: the release there still
        // ends the drag, so the stick hides.
        {"release with the base in a margin",
         false,
         {0, 0, 0.2f, 0},
         100,
         {press(400, 500), move(50, 500), release(), move(300, 500)},
         false,
         {},
         {}},
        {"a second drag after a release",
         true,
         {},
         200,
         {press(500, 500), move(900, 500), release(), press(200, 300), move(200, 400)},
         true,
         {200, 300},
         {200, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputManager& manager = makeManager(c.fixedStick, c.deadZone, c.radius);
        engine::SceneObject& stick = makeStick();
        // The manager reads the screen size in its first frame, so this must run before a press is
        // tested against the margins.
        frame();
        for (const Touch& touch : c.touches) apply(touch);

        const DrawnStick shown = drawn();
        EXPECT_EQ(shown.shown, c.shown);
        // Positions are compared only when the stick is both drawn and expected; a mismatch in
        // visibility has already failed above.
        if (shown.shown && c.shown) {
            expectCentre(shown.base, c.base, "base");
            expectCentre(shown.knob, c.knob, "knob");
            EXPECT_EQ(shown.base.size, Vec2(2 * c.radius, 2 * c.radius));
        }
        // The pointer has to be up and both objects gone before the next row, or its press would
        // follow a press still held and two sticks would be drawn.
        input.push({InputEventType::Release});
        world.destroyImmediate(stick);
        world.destroyImmediate(manager.sceneObject());
        frame();
    }
}

TEST_F(StickWidgetTest, AStickDestroyedMidDragLeavesTheManagerWorking) {
    InputManager& manager = makeManager(true);
    engine::SceneObject& stick = makeStick();
    frame();
    apply(press(500, 500));
    // The drag is still running here, so the manager's next stop and move notifications come when
    // the widget that listened to them is gone.
    world.destroy(stick);
    frame();

    // Opened after the stick is destroyed, so only errors from the later release and new drag
    // count.
    engine::log::Capture capture;
    apply(release());
    apply(press(300, 300));
    apply(move(400, 300));
    EXPECT_TRUE(manager.IsMoving());
    EXPECT_FALSE(drawn().shown);
    EXPECT_EQ(capture.count(engine::log::Level::Error), 0u);
}

// Each row leaves out one thing the widget depends on and expects an error that names it. The
// press then tries to make the stick appear, and the base must remain inactive.
TEST_F(StickWidgetTest, MisconfigurationIsLoggedAndTheStickStaysHidden) {
    struct Case {
        const char* name;
        bool withManager;
        bool withImages;
        bool withRects;
        const char* message;
    };
    const Case cases[] = {
        {"no input manager", false, true, true, "StickWidget on 'Stick': no InputManager in the scene"},
        {"no images", true, false, true, "StickWidget on 'Stick' needs both images, _stickBase and _stick"},
        {"images without rects", true, true, false, "the images 'Stick/Base' and 'Stick/Base/Knob' both need a UiRect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row, so a message logged by an earlier row cannot satisfy this
        // one.
        engine::log::Capture capture;
        engine::SceneObject* managerObject = c.withManager ? &makeManager(true).sceneObject() : nullptr;
        // The names and the nesting matter: the expected messages quote 'Stick', 'Stick/Base' and
        // 'Stick/Base/Knob'.
        engine::SceneObject& canvas = world.createObject("Stick");
        canvas.addComponent<engine::UiCanvas>().setScaleMode(engine::UiScaleMode::ConstantPixelSize);
        engine::SceneObject& base = world.createObject("Base", &canvas);
        engine::SceneObject& knob = world.createObject("Knob", &base);
        if (c.withRects) {
            base.addComponent<engine::UiRect>();
            knob.addComponent<engine::UiRect>();
        }
        auto& baseImage = base.addComponent<engine::UiImage>();
        auto& knobImage = knob.addComponent<engine::UiImage>();
        // The base starts inactive as in the real template, so finding it active later could only
        // mean that the widget had shown it.
        base.setActive(false);
        auto& widget = canvas.addComponent<game::StickWidget>();
        if (c.withImages) widget.SetImages(&baseImage, &knobImage);
        frame();
        apply(press(500, 500));

        EXPECT_TRUE(capture.contains(engine::log::Level::Error, c.message));
        EXPECT_FALSE(base.activeSelf());
        input.push({InputEventType::Release});
        world.destroyImmediate(canvas);
        if (managerObject) world.destroyImmediate(*managerObject);
        frame();
    }
}
