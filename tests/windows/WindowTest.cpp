/*
 * Covers the shared show and hide behaviour of windows, using the losing window, and the click and
 * pop of its buttons. A show waits its delay, reports itself through OnEnabled, fades in and only
 * then takes input; a hide counts at once and switches the canvas off when its fade ends. A later
 * call replaces a pending one. The tests advance game time in steps that fall between these
 * moments and read canvas, group and recorded events.
 */
#include "engine/haptics/HapticPreset.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "tests/windows/WindowsFixture.h"
#include "windows/LosingWindow.h"
#include "windows/MyButton.h"

#include <gtest/gtest.h>

#include <vector>

using namespace game;

namespace {

class WindowTest : public WindowsFixture {
protected:
    // Passing -1 to Enable picks these defaults: a show then waits 0.5 s and fades for 0.3 s, a
    // hide fades for 0.3 s. The listener is added after the first hide, so the list holds only
    // events the tests cause.
    WindowTest() : root(instantiate("templates/ui/LosingWindow")) {
        window = root.getComponent<LosingWindow>();
        window->SetDefaults(0.5f, 0.3f, 0.3f);
        window->Enable(false, 0, 0);
        window->OnEnabled.Add([this](bool value) { raised.push_back({world.clock().time, value}); });
        canvas = root.getComponent<engine::UiCanvas>();
        group = root.getComponent<engine::UiGroup>();
    }
    bool takesInput() const { return group->interactable() && group->blocksPointer(); }

    // One OnEnabled event with the game time at which it came, so that a test can check the delay
    // as well as the value.
    struct Raise {
        double time;
        bool value;
    };
    engine::SceneObject& root;
    LosingWindow* window = nullptr;
    engine::UiCanvas* canvas = nullptr;
    engine::UiGroup* group = nullptr;
    std::vector<Raise> raised;
};

}  // namespace

TEST_F(WindowTest, AShowWaitsItsDelayFadesInAndTakesInputOnceTheFadeIsOver) {
    window->Enable(true, -1, -1);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FALSE(window->IsShown());
    // The checks fall at 0.45 s, before the delay ends, at 0.55 s, just after it, at 0.65 s,
    // within the fade, and at 0.85 s, past its end at 0.8 s.
    run(0.45);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_TRUE(raised.empty());
    run(0.1);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_TRUE(raised[0].value);
    // The tolerance is two frames of 1/60 s, as the event can only come on a frame.
    EXPECT_NEAR(raised[0].time, 0.5, 1.0 / 30);
    EXPECT_TRUE(window->IsShown());
    run(0.1);
    EXPECT_GT(group->alpha(), 0);
    EXPECT_LT(group->alpha(), 1);
    EXPECT_FALSE(takesInput());
    run(0.2);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(takesInput());
}

TEST_F(WindowTest, AHideTakesEffectAndInputAwayAtOnceButKeepsTheCanvasUntilItsFadeEnds) {
    window->Enable(true, 0, 0);
    window->Enable(false, -1, -1);
    // No frame has run since the call, so the state and the input must change inside Enable
    // itself, without the default delay of a show.
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(takesInput()) << "a fading window takes no taps meant for what shows under it";
    run(0.2);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_FALSE(takesInput());
    EXPECT_GT(group->alpha(), 0);
    run(0.15);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FALSE(takesInput());
    EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(WindowTest, TheLaterCallWinsAHideCancelsAShowStillWaitingForItsDelay) {
    // Tries a fading and an immediate hide, which may end the pending show in different ways.
    for (float fadeOut : {0.3f, 0.f}) {
        SCOPED_TRACE(fadeOut);
        window->Enable(false, 0, 0);
        raised.clear();
        window->Enable(true, 0.5f, 0.3f);
        window->Enable(false, -1, fadeOut);
        // The cancelled show would have been complete after 0.5 + 0.3 = 0.8 s, so 1.2 s is long
        // enough for a leftover to appear.
        run(1.2);
        EXPECT_FALSE(window->IsShown());
        EXPECT_FALSE(canvas->enabled());
        EXPECT_FLOAT_EQ(group->alpha(), 0);
        for (const Raise& raise : raised) EXPECT_FALSE(raise.value);
    }
}

TEST_F(WindowTest, AShowDuringTheFadeOutKeepsTheCanvasOn) {
    window->Enable(true, 0, 0);
    window->Enable(false, -1, -1);
    run(0.1);
    window->Enable(true, 0, 0.3f);
    // The interrupted fade-out would have ended 0.2 s into this run; had its end survived, the
    // canvas would be off by now.
    run(0.6);
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(canvas->enabled());
    EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_F(WindowTest, AButtonClicksWithAHapticOnlyWhileInteractable) {
    window->Enable(true, 0, 0);
    engine::SceneObject* object = root.find("restart");
    ASSERT_NE(object, nullptr);
    MyButton* button = object->getComponent<MyButton>();
    int clicks = 0;
    button->OnClick.Add([&clicks] { ++clicks; });
    frame();
    takeHaptics();

    ASSERT_TRUE(tap(*object));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(takeHaptics(), std::vector<engine::HapticPreset>{engine::HapticPreset::LightImpact});

    button->SetInteractable(false);
    // The tap still succeeds because the rectangle is laid out; only the click and its haptic must
    // be absent.
    ASSERT_TRUE(tap(*object));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(takeHaptics().empty());
}

TEST_F(WindowTest, AButtonPopsToOneAndAQuarterThenSettlesOrVanishes) {
    engine::SceneObject& object = *root.find("restart");
    MyButton* button = object.getComponent<MyButton>();
    struct Case {
        bool show;
        float end;
    };
    // Hiding also grows the button first. The second case then starts from the scale of 0 that the
    // first one left.
    for (const Case& c : {Case{false, 0.f}, Case{true, 1.f}}) {
        SCOPED_TRACE(c.show);
        button->Show(c.show);
        run(0.25);
        EXPECT_NEAR(object.localScale().x, MyButton::kPopScale, 0.02f);
        run(0.27);
        EXPECT_NEAR(object.localScale().x, c.end, 1e-4f);
    }
}

TEST_F(WindowTest, AWindowWithoutItsDrawingRootOrGroupLogsTheObjectAndNeverShows) {
    // The capture has to exist before the component is added, since the errors are expected
    // without a frame in between.
    engine::log::Capture capture;
    engine::SceneObject& bare = world.createObject("Bare Window");
    auto& bareWindow = bare.addComponent<LosingWindow>();
    EXPECT_TRUE(capture.contains(engine::log::Level::Error, "'Bare Window' has no UiCanvas"));
    EXPECT_TRUE(capture.contains(engine::log::Level::Error, "'Bare Window' has no UiGroup"));
    bareWindow.Enable(true, 0, 0);
    run(0.1);
    EXPECT_FALSE(bareWindow.IsShown());
}
