/*
 * Checks input actions from raw event to callback, and the JSON descriptions that define them.
 * Events are pushed into an InputSystem, and processEvents() passes them to the actions of enabled
 * maps, which call their subscribers by phase. The fixture subscribes to each action of the
 * default set and writes each call into one list, so the tests can compare the exact order of
 * callbacks. The later tests cover sets and systems destroyed early, lookups by name, and refused
 * descriptions.
 */
#include "engine/input/DefaultInputControls.h"
#include "engine/input/InputActionAsset.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::input;

namespace {

const char* phaseName(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Started: return "started";
        case InputActionPhase::Performed: return "performed";
        case InputActionPhase::Cancelled: return "cancelled";
    }
    // Reached only for a value outside the enum. The switch has no default, so compilers can warn
    // when a phase is added without a name.
    return "?";
}

// The game's action set on a fresh system, with every phase of every action written to `fired`.
class InputActionTest : public ::testing::Test {
protected:
    // Subscribes before anything is enabled, so calls caused by enabling are recorded too; tests
    // that do not want them clear the list. An entry is the path and the phase, such as
    // "Hero/Space started". These subscribers come before those that a test adds.
    InputActionTest() {
        for (const auto& map : controls->maps()) {
            for (const auto& action : map->actions()) {
                for (InputActionPhase phase :
                     {InputActionPhase::Started, InputActionPhase::Performed, InputActionPhase::Cancelled}) {
                    action->subscribe(
                        phase, [this, phase](InputAction& a) { fired.push_back(a.path() + " " + phaseName(phase)); });
                }
            }
        }
    }

    // Pushing only queues the event; processing delivers it, so all callbacks have run when this
    // returns. Arguments that an event type does not need keep their defaults.
    void send(InputEventType type, Vec2 position = {}, Key key = Key::Space) {
        system.push({type, position, key});
        system.processEvents();
    }

    // The second argument makes an unknown name throw, so the result can be dereferenced without a
    // check.
    InputAction& action(const char* path) { return *controls->findAction(path, true); }

    InputSystem system;
    // Built from the system, which must therefore be declared first. Held by pointer so that a
    // test can destroy the set from inside a callback.
    std::unique_ptr<InputActionAsset> controls = std::make_unique<InputActionAsset>(kDefaultInputControls, system);
    std::vector<std::string> fired;
};

using Fired = std::vector<std::string>;

}  // namespace

TEST_F(InputActionTest, PressStartsMoveUpdatesTheValueAndReleaseCancels) {
    // Only this map is enabled, so the same press leaves no UI entries in the list.
    controls->findMap("Hero", true)->enable();
    // A value that no event here sends, so the check below also fails if the callback does not
    // run.
    Vec2 positionAtStart{-1, -1};
    action("Hero/TouchButton").subscribe(InputActionPhase::Started, [&](InputAction&) {
        positionAtStart = action("Hero/TouchPosition").readVec2();
    });

    send(InputEventType::Press, {270, 300});
    EXPECT_EQ(fired, (Fired{"Hero/TouchPosition performed", "Hero/TouchButton started", "Hero/TouchButton performed"}));
    EXPECT_EQ(positionAtStart, Vec2(270, 300)) << "a press moves the pointer before the button starts";
    EXPECT_TRUE(action("Hero/TouchButton").isPressed());

    fired.clear();
    send(InputEventType::Move, {470, 300});
    // The button is still held, but a move neither starts it again nor repeats its performed
    // phase.
    EXPECT_EQ(fired, (Fired{"Hero/TouchPosition performed"}));
    EXPECT_EQ(action("Hero/TouchPosition").readVec2(), Vec2(470, 300));

    fired.clear();
    send(InputEventType::Release);
    EXPECT_EQ(fired, (Fired{"Hero/TouchButton cancelled"}));
    EXPECT_FALSE(action("Hero/TouchButton").isPressed());
    // The release was sent with the default position (0, 0), yet the pointer stays at (470, 300):
    // a release does not move it.
    EXPECT_EQ(action("Hero/TouchPosition").readVec2(), Vec2(470, 300));
}

TEST_F(InputActionTest, SpaceKeyStartsAndCancelsOnlyTheSpaceAction) {
    controls->enable();
    fired.clear();
    // No action of the set reacts to Enter, so this event must leave no entry.
    send(InputEventType::KeyDown, {}, Key::Enter);
    send(InputEventType::KeyDown, {}, Key::Space);
    send(InputEventType::KeyUp, {}, Key::Space);
    EXPECT_EQ(fired, (Fired{"Hero/Space started", "Hero/Space performed", "Hero/Space cancelled"}));
}

TEST_F(InputActionTest, DisabledSetFiresNothingAndReadsZero) {
    controls->enable();
    controls->disable();
    EXPECT_FALSE(controls->enabled());
    // Drops whatever the enabling and disabling reported, so that only the events below count.
    fired.clear();
    send(InputEventType::Press, {100, 200});
    send(InputEventType::KeyDown, {}, Key::Space);
    EXPECT_EQ(fired, Fired{});
    // The press carried (100, 200), but a disabled action reads as zero whatever the pointer does.
    EXPECT_EQ(action("Hero/TouchPosition").readVec2(), Vec2(0, 0));
    EXPECT_FALSE(action("Hero/TouchButton").isPressed());
    EXPECT_FALSE(action("Hero/Space").isPressed());
}

TEST_F(InputActionTest, DisablingWhileHeldCancelsAndReenablingIgnoresThatHold) {
    controls->findMap("Hero", true)->enable();
    send(InputEventType::Press, {100, 200});
    fired.clear();

    controls->disable();
    // The held button is cancelled as if it had been released, so code that waits for the end of a
    // press still gets it. The position action has nothing to end and reports nothing.
    EXPECT_EQ(fired, (Fired{"Hero/TouchButton cancelled"}));

    fired.clear();
    controls->findMap("Hero", true)->enable();
    send(InputEventType::Release);
    EXPECT_EQ(fired, Fired{}) << "a hold from before the enabling neither starts nor cancels";

    // A fresh press counts again. It lands where the pointer already is, so no "Hero/TouchPosition
    // performed" comes first: an unchanged position is not reported.
    send(InputEventType::Press, {100, 200});
    EXPECT_EQ(fired, (Fired{"Hero/TouchButton started", "Hero/TouchButton performed"}));
}

TEST_F(InputActionTest, MapsAreEnabledApartAndUiActionsReportOnEnable) {
    // Sent while both maps are disabled. The system still remembers the pointer's state, which the
    // UI map picks up when it is enabled.
    send(InputEventType::Press, {40, 50});
    EXPECT_FALSE(controls->findMap("UI", true)->enabled());

    controls->findMap("UI", true)->enable();
    // Both actions report the current state at once, without a new event. The Hero button behaves
    // differently: a hold from before its enabling is ignored.
    EXPECT_EQ(fired, (Fired{"UI/Point performed", "UI/Click performed"}));
    EXPECT_TRUE(action("UI/Click").isPressed());
    EXPECT_FALSE(controls->findMap("Hero", true)->enabled());

    fired.clear();
    send(InputEventType::Release);
    // Unlike a Button action, which is cancelled on release, this one performs a second time.
    EXPECT_EQ(fired, (Fired{"UI/Click performed"})) << "a pass-through button reports both edges";
}

TEST_F(InputActionTest, ButtonBoundToSeveralControlsIsHeldWhileAnyIs) {
    InputActionAsset asset(R"({"name": "Keys", "maps": [{"name": "M", "actions": [
        {"name": "Go", "type": "Button", "bindings": ["<Keyboard>/enter", "<Keyboard>/d", "<Pointer>/press"]}]}]})",
                           system);
    InputAction& go = *asset.findAction("Go", true);
    std::vector<std::string> phases;
    for (InputActionPhase phase : {InputActionPhase::Started, InputActionPhase::Cancelled}) {
        go.subscribe(phase, [&phases, phase](InputAction&) { phases.push_back(phaseName(phase)); });
    }
    asset.enable();
    // Counting the held controls: Enter makes one and starts the action, the press makes two and
    // starts nothing, releasing Enter leaves one, and releasing the pointer leaves none and
    // cancels. Two phases result from four events.
    send(InputEventType::KeyDown, {}, Key::Enter);
    send(InputEventType::Press, {1, 1});
    send(InputEventType::KeyUp, {}, Key::Enter);
    EXPECT_TRUE(go.isPressed());
    send(InputEventType::Release);
    EXPECT_EQ(phases, (std::vector<std::string>{"started", "cancelled"}));
}

TEST_F(InputActionTest, UnsubscribedCallbacksStopFiring) {
    controls->enable();
    InputAction& space = action("Hero/Space");
    int calls = 0;
    // Captured by reference, because the id is known only after subscribe() returns. The callback
    // cannot run before the key event below, and by then it is set.
    InputAction::CallbackId selfRemoving = 0;
    selfRemoving = space.subscribe(InputActionPhase::Started, [&](InputAction& a) {
        ++calls;
        EXPECT_TRUE(a.unsubscribe(selfRemoving));
    });
    const InputAction::CallbackId counting = space.subscribe(InputActionPhase::Started, [&](InputAction&) { ++calls; });

    send(InputEventType::KeyDown, {}, Key::Space);
    send(InputEventType::KeyUp, {}, Key::Space);
    // One call from each callback. The first removes itself while the action is going through its
    // subscribers, and that must not make it skip the second.
    EXPECT_EQ(calls, 2);

    EXPECT_TRUE(space.unsubscribe(counting));
    // Removing the same id twice is harmless and reported as false.
    EXPECT_FALSE(space.unsubscribe(counting));
    send(InputEventType::KeyDown, {}, Key::Space);
    // Both callbacks are gone by now, so a further key press adds nothing to the 2.
    EXPECT_EQ(calls, 2);
}

TEST_F(InputActionTest, StartedCallbackThatSwitchesInputOffCancelsAtOnce) {
    controls->enable();
    // The fixture's logging subscriber was added earlier, so "started" is in the list before this
    // callback disables the set.
    action("Hero/TouchButton").subscribe(InputActionPhase::Started, [&](InputAction&) { controls->disable(); });
    fired.clear();
    send(InputEventType::Press, {10, 10});
    // Both positions are updated before any button. Disabling within the started phase cancels the
    // button at once, so its performed phase is dropped, and UI/Click is not reached at all.
    EXPECT_EQ(fired, (Fired{"Hero/TouchPosition performed", "UI/Point performed", "Hero/TouchButton started",
                            "Hero/TouchButton cancelled"}));
}

TEST_F(InputActionTest, CallbackMayDestroyItsOwnSet) {
    controls->enable();
    // Destroys the action that is making this call, together with the other maps. The dispatch
    // must not touch the set after the callback returns, and the callback itself does nothing more
    // after the reset.
    action("Hero/TouchButton").subscribe(InputActionPhase::Started, [&](InputAction&) { controls.reset(); });
    send(InputEventType::Press, {10, 10});
    EXPECT_EQ(controls, nullptr);
    send(InputEventType::Release);  // nothing is attached any more
    // The system outlives the set and keeps processing: the position of the press is still there.
    EXPECT_TRUE(system.pointer().position == Vec2(10, 10));
}

TEST_F(InputActionTest, SetOutlivingItsSystemReadsZero) {
    // Held by pointer so that it can end before the set, the reverse of the order in the fixture.
    auto shortLived = std::make_unique<InputSystem>();
    InputActionAsset asset(kDefaultInputControls, *shortLived);
    asset.enable();
    shortLived->push({InputEventType::Press, {5, 5}});
    shortLived->processEvents();
    shortLived.reset();
    EXPECT_EQ(asset.system(), nullptr);
    // A press at (5, 5) had been processed, so zero shows that nothing is read through the
    // destroyed system.
    EXPECT_EQ(asset.findAction("TouchPosition")->readVec2(), Vec2(0, 0));
    EXPECT_FALSE(asset.findAction("TouchButton")->isPressed());
}

TEST_F(InputActionTest, ReadingTheWrongKindOfValueIsLogged) {
    controls->enable();
    log::Capture capture;
    // A mismatch between the action and the kind of value gives a zero value and a logged error,
    // not an exception.
    EXPECT_EQ(action("Hero/Space").readVec2(), Vec2(0, 0));
    EXPECT_FALSE(action("Hero/TouchPosition").isPressed());
    EXPECT_TRUE(capture.contains(log::Level::Error, "Hero/Space: readVec2() on an action bound to buttons"));
    EXPECT_TRUE(capture.contains(log::Level::Error, "Hero/TouchPosition: isPressed() on an action bound to a 2D"));
}

TEST_F(InputActionTest, FindsActionsByPathOrNameAndNamesWhatIsMissing) {
    // A bare name is searched for in all maps, while a name with a slash is looked up only in the
    // map before it.
    EXPECT_EQ(controls->findAction("Space"), controls->findAction("Hero/Space"));
    EXPECT_EQ(controls->findAction("Point")->path(), "UI/Point");
    // Without the second argument a missing action is a null result; with it, the same lookup
    // throws.
    EXPECT_EQ(controls->findAction("Jump"), nullptr);
    EXPECT_EQ(controls->findAction("Menu/Space"), nullptr);

    const auto messageOf = [&](const char* name) {
        try {
            controls->findAction(name, true);
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        // Cannot equal an expected message, so a lookup that wrongly succeeds fails the
        // comparison.
        return std::string("no exception");
    };
    // The three messages differ by where the search stops: no map has the action, the map itself
    // is missing, or the map exists without the action. Each lists the names that would have
    // worked.
    EXPECT_EQ(messageOf("Jump"),
              "input action set \"InputControls\" has no action \"Jump\" in any of its maps (Hero, UI)");
    EXPECT_EQ(messageOf("Menu/Space"), "input action set \"InputControls\" has no map \"Menu\" (it has: Hero, UI)");
    EXPECT_EQ(messageOf("UI/Space"), "input action map \"UI\" has no action \"Space\" (it has: Point, Click)");
}

TEST(InputActionAsset, GameControlsDescribeTheHeroActions) {
    InputSystem system;
    const InputActionAsset controls(kDefaultInputControls, system);
    EXPECT_EQ(controls.name(), "InputControls");
    const InputAction& position = *controls.findAction("Hero/TouchPosition", true);
    EXPECT_EQ(position.type(), InputActionType::PassThrough);
    EXPECT_EQ(position.bindings(), std::vector<Control>{Control::pointerPosition()});
    EXPECT_EQ(controls.findAction("Hero/TouchButton", true)->type(), InputActionType::Button);
    EXPECT_EQ(controls.findAction("Hero/Space", true)->bindings(), std::vector<Control>{Control::keyboard(Key::Space)});
    // A new set starts disabled, which is why the other tests enable it or one of its maps before
    // they send events.
    EXPECT_FALSE(controls.enabled());
}

TEST(InputActionAsset, RefusesMalformedDescriptionsNamingTheEntry) {
    // Puts the action text into a valid set with one map, so the place named in these messages
    // begins with maps[0].actions.
    const auto wrap = [](const std::string& actions) {
        return R"({"name": "S", "maps": [{"name": "M", "actions": [)" + actions + "]}]}";
    };
    struct Case {
        std::string description;
        std::string message;
    };
    // Each entry has one mistake and the text that must name its place, with indices counted from
    // zero. In the first, the second line is a space, "maps", a colon, a space, an opening bracket
    // and then the stray brace, which is column 11. In the entry that mixes kinds, bindings[1] is
    // blamed because the first binding has already set the kind to 2D.
    const Case cases[] = {
        {"{\"name\": \"S\",\n \"maps\": [}", "JSON syntax error at line 2, column 11"},
        {"[]", "the description is not a JSON object"},
        {R"({"maps": []})", "missing \"name\""},
        {R"({"name": "S"})", "missing \"maps\""},
        {R"({"name": "S", "maps": [{"name": "M", "actions": []}, {"name": "M", "actions": []}]})",
         "maps[1]: a second map named \"M\""},
        {R"({"name": "S", "maps": [{"name": "M"}]})", "maps[0]: missing \"actions\""},
        {wrap(R"({"name": "A/B", "type": "Button", "bindings": []})"),
         "maps[0].actions[0]: \"name\" \"A/B\" contains '/'"},
        {wrap(R"({"name": "A", "bindings": []})"), "maps[0].actions[0]: missing \"type\""},
        {wrap(R"({"name": "A", "type": "Value", "bindings": []})"),
         "maps[0].actions[0]: unknown \"type\" \"Value\" (expected \"PassThrough\" or \"Button\")"},
        {wrap(R"({"name": "A", "type": "Button", "bindings": ["<Mouse>/left"]})"),
         "maps[0].actions[0].bindings[0]: unknown control path \"<Mouse>/left\""},
        {wrap(R"({"name": "A", "type": "Button", "bindings": ["<Keyboard>/shift"]})"),
         "maps[0].actions[0].bindings[0]: unknown control path \"<Keyboard>/shift\""},
        {wrap(R"({"name": "A", "type": "Button", "bindings": ["<Pointer>/position"]})"),
         "maps[0].actions[0].bindings[0]: a button cannot bind the 2D value \"<Pointer>/position\""},
        {wrap(R"({"name": "A", "type": "PassThrough", "bindings": ["<Pointer>/position", "<Pointer>/press"]})"),
         "maps[0].actions[0].bindings[1]: \"<Pointer>/press\" mixes buttons and 2D values"},
        {wrap(R"({"name": "A", "type": "Button", "bindings": []}, {"name": "A", "type": "Button", "bindings": []})"),
         "maps[0].actions[1]: a second action named \"A\" in map \"M\""},
        {wrap(R"({"name": "A", "type": "Button", "bindings": [], "initialStateCheck": 1})"),
         "maps[0].actions[0]: \"initialStateCheck\" is not true or false"},
    };
    InputSystem system;
    for (const Case& c : cases) {
        try {
            InputActionAsset asset(c.description, system);
            // Records the failure without leaving the loop, so the remaining descriptions are
            // still tried.
            ADD_FAILURE() << "accepted: " << c.description;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << "message: " << e.what() << "\nexpected to contain: " << c.message;
        }
    }
}
