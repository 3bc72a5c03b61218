/*
 * Feeds scripted pointer and key events to the input manager and checks the direction, stick
 * positions and callback counts it reports. A test makes one manager with its settings, then
 * pushes events into the input system, one per frame; running the world's frame carries them to
 * the manager, whose getters and callbacks are compared afterwards. The rows of the case table
 * share one input system and one world, so each row has to end with the pointer up and its manager
 * destroyed. At a radius of 200 pixels, a pointer 100 pixels from the base gives a direction of
 * length 0.5.
 */
#include "engine/input/InputFrameSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "input/InputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec2;
using engine::input::InputEvent;
using engine::input::InputEventType;
using game::DeadZoneInPercent;
using game::InputManager;

namespace {

// One frame's input: a pointer event, or none to let a frame pass.
struct Touch {
    enum Kind { Press, Move, Release, Wait } kind;
    Vec2 position{0, 0};
};

Touch press(float x, float y) { return {Touch::Press, {x, y}}; }
Touch move(float x, float y) { return {Touch::Move, {x, y}}; }
Touch release() { return {Touch::Release}; }

// One row of the table: the manager's settings, the touches to play, and what the manager must
// report once the last touch has had its frame. Nothing is compared between touches.
struct JoystickCase {
    std::string name;
    bool fixedStick;
    DeadZoneInPercent deadZone;
    std::vector<Touch> touches;
    // The offset from base to pointer divided by the radius, cut to length 1. It is zero whenever
    // no drag is running.
    Vec2 direction;
    // Where the press landed, even a rejected one. Only a floating stick moves it later, by
    // pulling it along so that it trails the pointer by at most the radius.
    Vec2 base;
    // For a fixed stick this is base plus direction times 200, so it returns to the base on
    // release. For a floating stick it is the last pointer position, even after the drag has
    // ended.
    Vec2 stickPos;
    bool moving;
    // Calls over the whole row: an accepted press counts once however many Move events follow it,
    // and a press in a margin counts nothing.
    int moves;
    // Counts ended drags, so a release after a rejected press adds nothing.
    int stops;
};

DeadZoneInPercent noMargins() { return {}; }
// Takes fractions of the screen size, in the order up, down, left, right. On the 1000 pixel screen
// 0.2f for down puts the edge at y = 200, and 0.1f for up puts it at y = 900, since y grows
// upwards.
DeadZoneInPercent margins(float up, float down, float left, float right) { return {up, down, left, right}; }

// A World fed by a real input system, with the manager on a 1000 x 1000 screen and a radius of 200.
// Every frame is one physics step long.
class JoystickTest : public ::testing::Test {
protected:
    // The input system is provided and given its size before any manager exists, because the
    // manager reads the screen size in its first frame and keeps it.
    void SetUp() override {
        world.provide(&system);
        system.setScreenSize(1000, 1000);
        world.addSystem(inputFrames);
    }
    // The scene is unloaded while the input system is still provided, so components that go away
    // now can still reach it; only then is the pointer withdrawn.
    void TearDown() override {
        world.unloadAll();
        world.provide<engine::input::InputSystem>(nullptr);
    }

    // Returns a manager that has already lived through one frame. The object stays inactive while
    // the settings go in, so the manager becomes active with its final values rather than its
    // defaults. The callbacks count into the fixture's members, which a test with several managers
    // must reset itself.
    InputManager& makeManager(bool fixedStick, const DeadZoneInPercent& deadZone) {
        engine::SceneObject& object = world.createObject("Input");
        object.setActive(false);
        InputManager& manager = object.addComponent<InputManager>();
        manager.SetFixedStick(fixedStick);
        manager.SetDeadZone(deadZone);
        object.setActive(true);
        manager.SubscribeOnMove([this] { ++moves; });
        manager.SubscribeOnStop([this] { ++stops; });
        frame();  // the first frame reads the screen and hooks the actions up
        return manager;
    }
    void frame() { world.runFrame(engine::Time::kFixedDeltaTime); }
    // Gives each touch a frame of its own, so a press and the move after it never reach the
    // manager together. Wait pushes no event and only lets the frame pass.
    void apply(const Touch& touch) {
        switch (touch.kind) {
            case Touch::Press: system.push({InputEventType::Press, touch.position}); break;
            case Touch::Move: system.push({InputEventType::Move, touch.position}); break;
            case Touch::Release: system.push({InputEventType::Release}); break;
            case Touch::Wait: break;
        }
        frame();
    }
    void key(InputEventType type) {
        system.push({type, {0, 0}, engine::input::Key::Space});
        frame();
    }

    engine::input::InputSystem system;
    engine::World world;
    // Has to stay below the input system, since members are constructed in declaration order and
    // this one is built on it.
    engine::input::InputFrameSystem inputFrames{system};
    std::vector<std::string> heard;
    int moves = 0;
    int stops = 0;
    int disables = 0;
};

// Compares each axis with a small tolerance, because the expected positions come out of float
// divisions and square roots; the text tells which of the compared vectors was off.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

}  // namespace

TEST_F(JoystickTest, CasesOfTheFixedAndTheFloatingStick) {
    // Columns follow the fields of JoystickCase. For the diagonal row the offset is (300, 400)
    // with length 500, so the direction is (0.6, 0.8) and the knob stops at 500 + 200 * 0.6 = 620
    // and 500 + 200 * 0.8 = 660. For the dragged floating base, the pointer at 900 pulls the base
    // to 900 - 200 = 700; going back to 800 leaves it there, and 100 / 200 gives 0.5. The margin
    // rows come in pairs, which pin down that a press exactly on the edge is accepted and one just
    // past it is not.
    const JoystickCase cases[] = {
        {"fixed, half deflection",
         true,
         noMargins(),
         {press(500, 500), move(600, 500)},
         {0.5f, 0},
         {500, 500},
         {600, 500},
         true,
         1,
         0},
        {"fixed, beyond the radius",
         true,
         noMargins(),
         {press(500, 500), move(900, 500)},
         {1, 0},
         {500, 500},
         {700, 500},
         true,
         1,
         0},
        {"fixed, exactly the radius",
         true,
         noMargins(),
         {press(500, 500), move(700, 500)},
         {1, 0},
         {500, 500},
         {700, 500},
         true,
         1,
         0},
        {"fixed, diagonal beyond the radius",
         true,
         noMargins(),
         {press(500, 500), move(800, 900)},
         {0.6f, 0.8f},
         {500, 500},
         {620, 660},
         true,
         1,
         0},
        {"fixed, press without a move",
         true,
         noMargins(),
         {press(500, 500)},
         {0, 0},
         {500, 500},
         {500, 500},
         true,
         1,
         0},
        {"fixed, released",
         true,
         noMargins(),
         {press(500, 500), move(600, 500), release(), {Touch::Wait}},
         {0, 0},
         {500, 500},
         {500, 500},
         false,
         1,
         1},
        {"floating, within the radius",
         false,
         noMargins(),
         {press(500, 500), move(600, 500)},
         {0.5f, 0},
         {500, 500},
         {600, 500},
         true,
         1,
         0},
        {"floating, base dragged along",
         false,
         noMargins(),
         {press(500, 500), move(900, 500)},
         {1, 0},
         {700, 500},
         {900, 500},
         true,
         1,
         0},
        {"floating, dragged back after the base moved",
         false,
         noMargins(),
         {press(500, 500), move(900, 500), move(800, 500)},
         {0.5f, 0},
         {700, 500},
         {800, 500},
         true,
         1,
         0},
        {"press below the bottom margin",
         true,
         margins(0, 0.2f, 0, 0),
         {press(500, 150), move(600, 150)},
         {0, 0},
         {500, 150},
         {500, 150},
         false,
         0,
         0},
        {"press on the bottom margin",
         true,
         margins(0, 0.2f, 0, 0),
         {press(500, 200)},
         {0, 0},
         {500, 200},
         {500, 200},
         true,
         1,
         0},
        {"press on the top margin",
         true,
         margins(0.1f, 0, 0, 0),
         {press(500, 900)},
         {0, 0},
         {500, 900},
         {500, 900},
         true,
         1,
         0},
        {"press above the top margin",
         true,
         margins(0.1f, 0, 0, 0),
         {press(500, 901)},
         {0, 0},
         {500, 901},
         {500, 901},
         false,
         0,
         0},
        {"press on the left margin",
         true,
         margins(0, 0, 0.1f, 0),
         {press(100, 500)},
         {0, 0},
         {100, 500},
         {100, 500},
         true,
         1,
         0},
        {"press left of the left margin",
         true,
         margins(0, 0, 0.1f, 0),
         {press(99, 500)},
         {0, 0},
         {99, 500},
         {99, 500},
         false,
         0,
         0},
        {"press on the right margin",
         true,
         margins(0, 0, 0, 0.1f),
         {press(900, 500)},
         {0, 0},
         {900, 500},
         {900, 500},
         true,
         1,
         0},
        {"press right of the right margin",
         true,
         margins(0, 0, 0, 0.1f),
         {press(901, 500)},
         {0, 0},
         {901, 500},
         {901, 500},
         false,
         0,
         0},
        {"press in a margin, released",
         true,
         margins(0, 0.2f, 0, 0),
         {press(500, 100), release(), {Touch::Wait}},
         {0, 0},
         {500, 100},
         {500, 100},
         false,
         0,
         0},
        // The base is pulled to x = 250, inside the left margin; the release there still ends the
        // drag, so the pointer moving on afterwards steers nothing.
        {"floating, released with the base in a margin",
         false,
         margins(0, 0, 0.3f, 0),
         {press(500, 500), move(50, 500), release(), move(100, 500)},
         {0, 0},
         {250, 500},
         {100, 500},
         false,
         1,
         1},
        {"floating, the next accepted press starts afresh",
         false,
         margins(0, 0, 0.3f, 0),
         {press(500, 500), move(50, 500), release(), press(600, 500), move(700, 500)},
         {0.5f, 0},
         {600, 500},
         {700, 500},
         true,
         2,
         1},
        {"fixed, a press in a margin leaves the next release nothing to end",
         true,
         margins(0, 0.2f, 0, 0),
         {press(500, 500), release(), press(500, 100), release(), {Touch::Wait}},
         {0, 0},
         {500, 100},
         {500, 100},
         false,
         1,
         1},
    };
    for (const JoystickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before the manager is made, so that calls counted for the previous row do not leak
        // into this one.
        moves = 0;
        stops = 0;
        InputManager& manager = makeManager(c.fixedStick, c.deadZone);
        for (const Touch& touch : c.touches) apply(touch);
        expectNear(manager.CurrentDirection(), c.direction, "direction");
        expectNear(manager.StickBasePos(), c.base, "base");
        expectNear(manager.StickPos(), c.stickPos, "stick");
        EXPECT_EQ(manager.IsMoving(), c.moving);
        EXPECT_EQ(moves, c.moves);
        EXPECT_EQ(stops, c.stops);
        // Leave the pointer up for the next case, and the scene empty.
        system.push({InputEventType::Release});
        world.destroyImmediate(manager.sceneObject());
        // Lets the release be consumed while no manager exists, so the next row's manager does not
        // meet it.
        frame();
    }
}

// Switching off ends the drag and raises OnDisableInput at once, while the direction is only
// checked after the following frame, which recomputes it.
TEST_F(JoystickTest, SwitchingInputOffWhileTouchingZeroesTheDirectionFromTheNextStep) {
    InputManager& manager = makeManager(true, noMargins());
    manager.OnDisableInput.Add([this] { ++disables; });
    apply(press(500, 500));
    apply(move(600, 500));
    ASSERT_TRUE(manager.IsMoving());

    manager.SetActive(false);
    EXPECT_FALSE(manager.IsMoving());
    EXPECT_FALSE(manager.IsInputEnable());
    EXPECT_EQ(disables, 1);
    frame();
    expectNear(manager.CurrentDirection(), {0, 0}, "direction while off");

    // Switched on again with the finger still down: the held press does not start a drag.
    manager.SetActive(true);
    // Had the held press started a drag at (500, 500), this would read 150 / 200 = 0.75 instead of
    // zero. Only a release and a new press bring the stick back.
    apply(move(650, 500));
    EXPECT_FALSE(manager.IsMoving());
    expectNear(manager.CurrentDirection(), {0, 0}, "direction after switching on");
    apply(release());
    apply(press(500, 500));
    apply(move(550, 500));
    // The new press is the base again: 50 / 200 = 0.25.
    expectNear(manager.CurrentDirection(), {0.25f, 0}, "a new press after switching on");
}

TEST_F(JoystickTest, DisablingTheComponentSwitchesInputOffAndEnablingOn) {
    InputManager& manager = makeManager(true, noMargins());
    EXPECT_TRUE(manager.IsInputEnable()) << "enabled right after its creation";
    manager.setEnabled(false);
    EXPECT_FALSE(manager.IsInputEnable());
    // The press arrives while the component is disabled, so the move callback must stay silent.
    apply(press(500, 500));
    EXPECT_EQ(moves, 0);
    manager.setEnabled(true);
    EXPECT_TRUE(manager.IsInputEnable());
}

TEST_F(JoystickTest, SpaceRaisesDownAndUp) {
    InputManager& manager = makeManager(true, noMargins());
    auto down = manager.SubscribeOnSpaceDown([&] { heard.push_back("down"); });
    auto up = manager.SubscribeOnSpaceUp([&] { heard.push_back("up"); });
    key(InputEventType::KeyDown);
    key(InputEventType::KeyUp);
    // Comparing the whole list checks the order and also that each callback ran exactly once.
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));
}

TEST_F(JoystickTest, DragsFromCodeSkipTheInputAreaTest) {
    // Margins of one half on every side leave only the point (500, 500) as input area, so a drag
    // near the corner can only start by skipping the area test.
    InputManager& manager = makeManager(true, margins(0.5f, 0.5f, 0.5f, 0.5f));
    // Moves the pointer without pressing; the drag from code then measures its direction from the
    // given base to this position: (20 - 10) / 200 = 0.05.
    apply(move(20, 10));
    manager.InvokeStartDrag({10, 10});
    EXPECT_TRUE(manager.IsMoving());
    // The start is reported inside the call, before any frame runs; the direction needs the frame
    // below.
    EXPECT_EQ(moves, 1);
    frame();
    expectNear(manager.CurrentDirection(), {0.05f, 0}, "direction of a drag from code");
    manager.InvokeEndDrag();
    EXPECT_FALSE(manager.IsMoving());
    EXPECT_EQ(stops, 1);
}

TEST_F(JoystickTest, TheScreenSizeIsReadOnceOnTheFirstFrame) {
    InputManager& manager = makeManager(true, margins(0, 0, 0, 0.1f));
    // The manager's first frame has already run in makeManager. With the new size the right edge
    // would lie at x = 1800 and the press at 1500 would be accepted.
    system.setScreenSize(2000, 2000);
    apply(press(1500, 500));
    EXPECT_FALSE(manager.IsMoving()) << "the input area still ends at x = 900";
}

namespace {

// Reads the direction in its own step; created before the manager, it still runs after it.
class DirectionReader : public engine::Component {
public:
    void onStep() override {
        // Without a manager the last value seen stays as it was.
        if (InputManager* input = InputManager::Instance(world())) seen = input->CurrentDirection();
    }
    Vec2 seen{0, 0};
};

}  // namespace

TEST_F(JoystickTest, StepReadersSeeTheDirectionOfTheSameStep) {
    auto& reader = world.createObject("Hero").addComponent<DirectionReader>();
    InputManager& manager = makeManager(true, noMargins());
    apply(press(500, 500));
    apply(move(600, 500));
    expectNear(reader.seen, manager.CurrentDirection(), "reader");
    // The press alone left the direction at zero, so a reader running ahead of the manager would
    // still hold zero here. The exact value also rules out that both sides agree on zero.
    expectNear(reader.seen, {0.5f, 0}, "reader");
}

// The bad radius is set while the object is inactive, so the manager meets it on coming to life.
// By the end of the first frame it must have logged the error with the object's name and value,
// and taken the default.
TEST_F(JoystickTest, ANonPositiveRadiusIsReportedAndReplaced) {
    engine::log::Capture capture;
    engine::SceneObject& object = world.createObject("Input");
    object.setActive(false);
    InputManager& manager = object.addComponent<InputManager>();
    manager.SetStickRadius(0);
    object.setActive(true);
    frame();
    EXPECT_TRUE(capture.contains(engine::log::Level::Error, "_stickRadius on 'Input' must be positive, not 0"));
    EXPECT_FLOAT_EQ(manager.StickRadius(), InputManager::kDefaultStickRadius);
}
