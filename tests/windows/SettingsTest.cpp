/*
 * Tests the settings panel of the game window and its vibration switch. Taps start fades that run
 * on game time, so the tests step the clock to just before and just after a fade's end and compare
 * alpha with whether the panel takes input. The switch is checked in four places at once: the
 * setting, the stored number, the icon and the haptics played.
 */
#include "engine/haptics/HapticPreset.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "model/GameSession.h"
#include "model/Settings.h"
#include "tests/windows/WindowsFixture.h"
#include "windows/GameWindow.h"

#include <gtest/gtest.h>

#include <vector>

using namespace game;
using Presets = std::vector<engine::HapticPreset>;

namespace {

class SettingsTest : public WindowsFixture {
protected:
    SettingsTest() {
        world.createObject("Session").addComponent<GameSession>();
        root = &instantiate("templates/ui/GameWindow");
        root->getComponent<GameWindow>()->Enable(true, 0, 0);
        // Lets the window settle and empties the haptics record, so a test sees only what its own
        // taps cause.
        run(0.6);
        panel = root->find("Settings")->getComponent<engine::UiGroup>();
        takeHaptics();
    }
    bool panelTakesInput() const { return panel->interactable() && panel->blocksPointer(); }
    std::string vibrationSprite() {
        return root->find("Settings/vibration/Icon")->getComponent<engine::UiImage>()->sprite();
    }

    engine::SceneObject* root = nullptr;
    engine::UiGroup* panel = nullptr;
};

}  // namespace

TEST_F(SettingsTest, ThePanelTakesTouchesOnlyOnceFadedInAndTwoQuickClicksLeaveItClosed) {
    engine::SceneObject& settings = *root->find("settings");
    ASSERT_TRUE(tap(settings));
    // The two runs bracket the end of the fade: after 0.2 s the panel is more than half visible
    // but still deaf to touches, after 0.35 s it is opaque and takes them.
    run(0.2);
    EXPECT_GT(panel->alpha(), 0.5f);
    EXPECT_FALSE(panelTakesInput());
    run(0.15);
    EXPECT_FLOAT_EQ(panel->alpha(), 1);
    EXPECT_TRUE(panelTakesInput());

    ASSERT_TRUE(tap(*root->find("Settings/close")));
    run(0.2);
    // While closing, the panel keeps taking input until the fade is over, the reverse of opening.
    EXPECT_TRUE(panelTakesInput());
    run(0.15);
    EXPECT_FLOAT_EQ(panel->alpha(), 0);
    EXPECT_FALSE(panelTakesInput());

    ASSERT_TRUE(tap(settings));
    frame();
    // The second tap comes one frame after the first, while the panel has barely begun to open,
    // and must still leave it closed.
    ASSERT_TRUE(tap(settings));
    run(0.5);
    EXPECT_FLOAT_EQ(panel->alpha(), 0);
    EXPECT_FALSE(panelTakesInput());
}

TEST_F(SettingsTest, TheVibrationSwitchStoresItsStateShowsItAndPlaysOnlyWhenTurnedOn) {
    EXPECT_EQ(vibrationSprite(), "icon_vibration_on");
    ASSERT_TRUE(tap(*root->find("settings")));
    run(0.4);
    takeHaptics();
    engine::SceneObject& vibration = *root->find("Settings/vibration");

    ASSERT_TRUE(tap(vibration));
    EXPECT_FALSE(Settings::VibrationEnabled(world));
    // The default of -1 differs from both stored states, so a value that was not written would
    // fail too.
    EXPECT_EQ(store->getInt("Vibration", -1), 0);
    EXPECT_EQ(vibrationSprite(), "icon_vibration_off");
    EXPECT_EQ(takeHaptics(), Presets{});

    ASSERT_TRUE(tap(vibration));
    EXPECT_TRUE(Settings::VibrationEnabled(world));
    EXPECT_EQ(store->getInt("Vibration", -1), 1);
    EXPECT_EQ(vibrationSprite(), "icon_vibration_on");
    EXPECT_EQ(takeHaptics(), Presets{engine::HapticPreset::LightImpact});
}

TEST_F(SettingsTest, TheSwitchShowsTheStoredStateOnItsFirstFrame) {
    // Stored before the second window is built, so its icon must come from the store and not from
    // a tap.
    store->setInt("Vibration", 0);
    engine::SceneObject& other = instantiate("templates/ui/GameWindow");
    frame();
    EXPECT_EQ(other.find("Settings/vibration/Icon")->getComponent<engine::UiImage>()->sprite(), "icon_vibration_off");
}
