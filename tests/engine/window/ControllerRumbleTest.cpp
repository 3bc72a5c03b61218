/*
 * Checks the rumble patterns of three haptic presets, the conversion of strengths to motor levels,
 * and how a ControllerRumble registers itself as the haptics device. The device and the record of
 * played presets are reached through static calls on Haptics, so the last test resets them before
 * it relies on them.
 */
#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"
#include "engine/window/ControllerRumble.h"
#include "engine/window/RumblePattern.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(RumblePattern, PresetsDifferInStrengthAndLength) {
    const RumblePattern selection = rumblePatternFor(HapticPreset::Selection);
    const RumblePattern impact = rumblePatternFor(HapticPreset::LightImpact);
    const RumblePattern failure = rumblePatternFor(HapticPreset::Failure);
    for (const RumblePattern& p : {selection, impact, failure}) {
        // A sum above zero means at least one motor runs; either of them may be still.
        EXPECT_GT(p.lowFrequency + p.highFrequency, 0);
        EXPECT_LE(std::max(p.lowFrequency, p.highFrequency), 1);
        EXPECT_GT(p.milliseconds, 0);
        EXPECT_LE(p.milliseconds, 300) << "short rumbles, never a buzz that outlasts the moment";
    }
    EXPECT_LT(selection.milliseconds, impact.milliseconds);
    EXPECT_LT(impact.milliseconds, failure.milliseconds);
    EXPECT_LT(selection.lowFrequency + selection.highFrequency, impact.lowFrequency + impact.highFrequency);
    EXPECT_LT(impact.lowFrequency + impact.highFrequency, failure.lowFrequency + failure.highFrequency);
}

TEST(RumblePattern, MotorLevelsSpanSdlsRangeAndClamp) {
    EXPECT_EQ(RumblePattern::motorLevel(0), 0);
    // Half of 65535 is 32767.5, so the expected 32768 shows rounding to nearest, where cutting off
    // would give 32767.
    EXPECT_EQ(RumblePattern::motorLevel(0.5f), 32768);
    EXPECT_EQ(RumblePattern::motorLevel(1), 65535);
    EXPECT_EQ(RumblePattern::motorLevel(-1), 0);
    EXPECT_EQ(RumblePattern::motorLevel(3), 65535);
}

TEST(ControllerRumble, AttachesOnlyWithAControllerAndDetachesWhenItGoes) {
    Haptics::setDevice(nullptr);
    log::Capture capture;
    std::unique_ptr<ControllerRumble> rumble = ControllerRumble::attach();
    // The machine running the test decides the branch: with no controller attach returns null, and
    // the test checks the silent path and stops there.
    if (!rumble) {
        EXPECT_EQ(Haptics::device(), nullptr) << "without a controller the haptics stay a no-op";
        EXPECT_TRUE(capture.contains(log::Level::Debug, "haptics stay off"));
        // Cleared first so that the count of one can come from this play alone; a preset is
        // recorded even when no device is set.
        Haptics::clearRecorded();
        Haptics::play(HapticPreset::Failure);
        EXPECT_EQ(Haptics::recorded().size(), 1u);
        return;
    }
    EXPECT_EQ(Haptics::device(), rumble.get());
    rumble->play(HapticPreset::Selection);
    // Destroying the rumble must take it out of Haptics, which would otherwise keep a pointer to a
    // dead object.
    rumble.reset();
    EXPECT_EQ(Haptics::device(), nullptr);
}

}  // namespace
