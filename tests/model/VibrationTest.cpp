/*
 * Checks the path of a vibration request: MyVibration::Haptic consults the setting, finds or makes
 * a handler, and the handler plays at most one preset in the late step of the frame. No device is
 * needed, since the haptics layer records what it plays with the frame number, and tests read that
 * record. The record is shared by the whole process, so it is cleared before each test. Frames
 * must be run by hand for anything to play.
 */
#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "model/MyVibration.h"
#include "model/Settings.h"
#include "model/VibrationHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace game;
using engine::HapticPreset;

namespace {

class VibrationTest : public ::testing::Test {
protected:
    VibrationTest() {
        world.provide(&store);
        // The record is static and would otherwise still hold what earlier tests played.
        engine::Haptics::clearRecorded();
    }
    ~VibrationTest() override {
        // Objects go first, while the store they may read is still provided.
        world.unloadAll();
        world.provide<engine::PreferenceStore>(nullptr);
    }

    void frame() { world.runFrame(1.0 / 60); }

    // The presets played without a device, oldest first.
    static std::vector<HapticPreset> played() {
        std::vector<HapticPreset> presets;
        for (const auto& record : engine::Haptics::recorded()) presets.push_back(record.preset);
        return presets;
    }

    engine::PreferenceStore store;
    engine::World world;
};

// Calls an action in its late step, after the vibration handler's own.
class LateCaller : public engine::Component {
public:
    std::function<void()> action;
    void onLateFrame() override {
        // The check is needed because calling an empty std::function throws, and a test empties
        // the action between frames.
        if (action) action();
    }
};

using Presets = std::vector<HapticPreset>;

}  // namespace

TEST_F(VibrationTest, TheSettingIsOnExactlyWhenTheStoreHoldsOne) {
    struct Case {
        std::optional<int> stored;
        bool enabled;
    };
    // An absent entry means on, but a stored int must be exactly 1: 2 and -1 turn vibration off
    // instead of falling back to the default.
    const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        // 99 is only a label in the failure message for the case with nothing stored.
        SCOPED_TRACE(c.stored ? *c.stored : 99);
        store.deleteAll();
        if (c.stored) store.setInt("Vibration", *c.stored);
        EXPECT_EQ(Settings::VibrationEnabled(world), c.enabled);
    }
    store.setString("Vibration", "1");
    EXPECT_TRUE(Settings::VibrationEnabled(world));  // not an int: the default, on

    Settings::SetVibrationEnabled(world, false);
    EXPECT_EQ(store.getInt("Vibration", -1), 0);
    Settings::SetVibrationEnabled(world, true);
    EXPECT_EQ(store.getInt("Vibration", -1), 1);
}

TEST_F(VibrationTest, OneHapticPerFrameTheHighestInPriority) {
    struct Case {
        std::vector<MyHapticTypes> requests;
        std::optional<HapticPreset> plays;
    };
    using T = MyHapticTypes;
    // Failure beats Selection, and Selection beats LightImpact. Neither the order of the requests
    // nor their number matters: two light impacts around one failure still play the failure.
    const Case cases[] = {
        {{T::LightImpact, T::Failure, T::LightImpact}, HapticPreset::Failure},
        {{T::Selection, T::LightImpact}, HapticPreset::Selection},
        {{T::LightImpact, T::Selection, T::Failure, T::Selection}, HapticPreset::Failure},
        {{T::LightImpact, T::LightImpact}, HapticPreset::LightImpact},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requests.size());
        engine::Haptics::clearRecorded();
        for (MyHapticTypes type : c.requests) MyVibration::Haptic(world, type);
        frame();
        // The second frame makes no request, so it shows that those of the first were dropped and
        // not kept for later.
        frame();
        EXPECT_EQ(played(), c.plays ? Presets{*c.plays} : Presets{});
    }
}

TEST_F(VibrationTest, RequestsPlayInTheLateStepOfTheirFrame) {
    // Placed in the world up front, so that the first request does not have to create a handler in
    // the middle of a frame.
    world.createObject("Haptics").addComponent<VibrationHandler>();
    engine::SceneObject& object = world.createObject("Requester");
    struct Requester : engine::Component {
        std::vector<MyHapticTypes> next;
        void onFrame() override {
            for (MyHapticTypes type : next) MyVibration::Haptic(world(), type);
            // Cleared after use, so each request is made once and the third frame below has
            // nothing to play.
            next.clear();
        }
    };
    Requester& requester = object.addComponent<Requester>();
    requester.next = {MyHapticTypes::Selection};
    frame();
    requester.next = {MyHapticTypes::LightImpact};
    frame();
    frame();
    ASSERT_EQ(engine::Haptics::recorded().size(), 2u);
    EXPECT_EQ(engine::Haptics::recorded()[0].preset, HapticPreset::Selection);
    // The same frame number as the request: it was made in the frame step and played in the late
    // step that follows.
    EXPECT_EQ(engine::Haptics::recorded()[0].frame, 1u);
    EXPECT_EQ(engine::Haptics::recorded()[1].preset, HapticPreset::LightImpact);
    EXPECT_EQ(engine::Haptics::recorded()[1].frame, 2u);
}

TEST_F(VibrationTest, ARequestMadeInTheLateStepWaitsForTheNextFrame) {
    MyVibration::Haptic(world, MyHapticTypes::Selection);  // the handler exists before the caller
    LateCaller& caller = world.createObject("Late").addComponent<LateCaller>();
    // Runs after the handler's late step has played Selection. Had Failure been queued in time,
    // its higher priority would have made it the only preset of frame 1.
    caller.action = [this] { MyVibration::Haptic(world, MyHapticTypes::Failure); };
    frame();
    // Stops further requests, so the second frame plays just the one left waiting.
    caller.action = nullptr;
    frame();
    ASSERT_EQ(engine::Haptics::recorded().size(), 2u);
    EXPECT_EQ(engine::Haptics::recorded()[0].preset, HapticPreset::Selection);
    EXPECT_EQ(engine::Haptics::recorded()[1].preset, HapticPreset::Failure);
    EXPECT_EQ(engine::Haptics::recorded()[1].frame, 2u);
}

TEST_F(VibrationTest, TheFirstRequestMakesAHandlerThatSurvivesSceneLoads) {
    EXPECT_EQ(world.findObject("[Vibration Handler]"), nullptr);
    MyVibration::Haptic(world, MyHapticTypes::LightImpact);
    engine::SceneObject* object = world.findObject("[Vibration Handler]");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(VibrationHandler::Instance(world), object->getComponent<VibrationHandler>());
    frame();
    EXPECT_EQ(played(), Presets{HapticPreset::LightImpact});

    // Builds an empty scene and reports success, which is enough for the load to replace the old
    // one.
    world.setSceneBuilder([](const std::string&, engine::Scene&) { return true; });
    ASSERT_TRUE(world.loadScene("Next"));
    frame();
    // The same address as before, so the object was kept through the load and not made anew.
    EXPECT_EQ(world.findObject("[Vibration Handler]"), object);
}

TEST_F(VibrationTest, TheSceneHandlerIsUsedWhenPresent) {
    VibrationHandler& own = world.createObject("Haptics").addComponent<VibrationHandler>();
    MyVibration::Haptic(world, MyHapticTypes::Failure);
    // The request goes to the handler already in the scene, and no second one is created under the
    // default name.
    EXPECT_EQ(VibrationHandler::Instance(world), &own);
    EXPECT_EQ(world.findObject("[Vibration Handler]"), nullptr);
}

TEST_F(VibrationTest, WithVibrationOffNothingIsMadeAndNothingPlays) {
    Settings::SetVibrationEnabled(world, false);
    // The setting is checked before a handler is looked up or made, so the request leaves no
    // object behind.
    MyVibration::Haptic(world, MyHapticTypes::Failure);
    frame();
    EXPECT_EQ(world.findObject("[Vibration Handler]"), nullptr);
    EXPECT_TRUE(engine::Haptics::recorded().empty());
}

TEST_F(VibrationTest, SelectionAlwaysPlaysSelectionAndOtherTypesTheirMappedPreset) {
    using T = MyHapticTypes;
    // The map is deliberately misleading: Selection points to Failure, which must be ignored,
    // while Failure points to LightImpact, which must be followed. LightImpact has no entry.
    VibrationHandler& handler = world.createObject("Haptics").addComponent<VibrationHandler>(
        std::vector<T>{T::LightImpact, T::Selection, T::Failure},
        std::map<int, HapticPreset>{{static_cast<int>(T::Selection), HapticPreset::Failure},
                                    {static_cast<int>(T::Failure), HapticPreset::LightImpact}});
    handler.AddVibration(T::Selection);
    frame();
    handler.AddVibration(T::Failure);
    frame();
    handler.AddVibration(T::LightImpact);  // mapped to nothing
    frame();
    // Three frames give two presets, because the unmapped LightImpact plays nothing.
    EXPECT_EQ(played(), (Presets{HapticPreset::Selection, HapticPreset::LightImpact}));
}

TEST_F(VibrationTest, RequestsMissingFromThePriorityOrderPlayNothingAndWarn) {
    using T = MyHapticTypes;
    // Only Failure is in the order, so a LightImpact request is never picked: nothing is played
    // and a warning is logged.
    VibrationHandler& handler = world.createObject("Haptics").addComponent<VibrationHandler>(
        std::vector<T>{T::Failure}, std::map<int, HapticPreset>{});
    // Opened before the request and the frame, so a warning from either is caught.
    engine::log::Capture capture;
    handler.AddVibration(T::LightImpact);
    frame();
    EXPECT_TRUE(engine::Haptics::recorded().empty());
    EXPECT_TRUE(capture.contains(engine::log::Level::Warn, "is in the priority order"));
}
