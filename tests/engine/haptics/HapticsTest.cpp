/*
 * Checks where a haptic preset goes: to the attached device, or without one into a record and the
 * debug log. Haptics keeps its device and record in static state, so the fixture resets them
 * around each test.
 */
#include "engine/haptics/Haptics.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class FakeDevice : public HapticDevice {
public:
    void play(HapticPreset preset) override { played.push_back(preset); }
    // Stands in for the hardware, so a test can see what arrived and in which order.
    std::vector<HapticPreset> played;
};

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { Haptics::clearRecorded(); }
    // The fake device is a local of the test body, so a pointer left behind would dangle for the
    // next test.
    void TearDown() override { Haptics::setDevice(nullptr); }
};

}  // namespace

TEST_F(HapticsTest, WithoutADeviceRecordsEachPresetWithItsFrameAndLogsIt) {
    World world;
    log::Capture capture;
    world.runFrame(1.0 / 60);
    Haptics::play(HapticPreset::LightImpact);
    world.runFrame(1.0 / 60);
    Haptics::play(HapticPreset::Failure);

    ASSERT_EQ(Haptics::recorded().size(), 2u);
    EXPECT_EQ(Haptics::recorded()[0].preset, HapticPreset::LightImpact);
    // One frame has run before the first play, hence frame 1; the second play follows another
    // frame.
    EXPECT_EQ(Haptics::recorded()[0].frame, 1u);
    EXPECT_EQ(Haptics::recorded()[1].preset, HapticPreset::Failure);
    EXPECT_EQ(Haptics::recorded()[1].frame, 2u);
    EXPECT_TRUE(capture.contains(log::Level::Debug, "would play light-impact in frame 1"));
    EXPECT_TRUE(capture.contains(log::Level::Debug, "would play failure in frame 2"));
}

TEST_F(HapticsTest, AnAttachedDevicePlaysInsteadOfTheRecordUntilDetached) {
    FakeDevice device;
    Haptics::setDevice(&device);
    Haptics::play(HapticPreset::Selection);
    EXPECT_EQ(device.played, std::vector<HapticPreset>{HapticPreset::Selection});
    EXPECT_TRUE(Haptics::recorded().empty());

    Haptics::setDevice(nullptr);
    Haptics::play(HapticPreset::Selection);
    // The count stays at 1 after detaching, while the record, empty until now, receives the second
    // preset.
    EXPECT_EQ(device.played.size(), 1u);
    ASSERT_EQ(Haptics::recorded().size(), 1u);
    EXPECT_EQ(Haptics::recorded()[0].preset, HapticPreset::Selection);
}
