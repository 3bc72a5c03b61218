#include "engine/prefs/Prefs.h"
#include "model/IntPersistentProperty.h"
#include "model/PersistentPropertySaver.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// A saver over a store in a file, so that commits can be seen by reading the file back.
class PersistentPropertySaverTest : public ModelFixture {
protected:
    PersistentPropertySaverTest() {
        store = std::make_unique<engine::PreferenceStore>(folder.file("prefs.db"));
        world.provide(store.get());
    }

    // The gold the file holds, -1 when none was committed.
    int committedGold() const { return engine::PreferenceStore(folder.file("prefs.db")).getInt("Gold", -1); }

    TempFolder folder;
};

}  // namespace

TEST_F(PersistentPropertySaverTest, NoCommitBeforeTheDelayHasPassedSinceStart) {
    IntPersistentProperty gold(world, 0, "Gold");
    runUntil(1.0);
    gold.SetValue(10);
    runUntil(4.95);
    EXPECT_EQ(committedGold(), -1);
    EXPECT_TRUE(saver->IsSomeoneChanged());
    runUntil(5.02);
    EXPECT_EQ(committedGold(), 10);
    EXPECT_FALSE(saver->IsSomeoneChanged());
}

TEST_F(PersistentPropertySaverTest, WritesWithinTheDelayAfterACommitGoTogetherWhenItPasses) {
    IntPersistentProperty gold(world, 0, "Gold");
    runUntil(6.0);
    gold.SetValue(1);
    world.runFrame(1.0 / 60);  // committed at once: the last commit is long ago
    EXPECT_EQ(committedGold(), 1);
    const double committedAt = world.clock().time;

    gold.SetValue(2);
    runUntil(committedAt + 2);
    gold.SetValue(3);
    runUntil(committedAt + 4.9);
    EXPECT_EQ(committedGold(), 1);
    runUntil(committedAt + 5.02);
    EXPECT_EQ(committedGold(), 3);
}

TEST_F(PersistentPropertySaverTest, NothingIsCommittedWhileNothingChanged) {
    store->setInt("Gold", 4);  // written past the properties: the saver knows nothing of it
    runUntil(12.0);
    EXPECT_EQ(committedGold(), -1);
}

TEST_F(PersistentPropertySaverTest, TheSceneSetsAnotherDelay) {
    world.unloadAll();
    saver = &world.createObject("Saver").addComponent<PersistentPropertySaver>(1.0f);
    IntPersistentProperty gold(world, 0, "Gold");
    gold.SetValue(7);
    runUntil(0.95);
    EXPECT_EQ(committedGold(), -1);
    runUntil(1.02);
    EXPECT_EQ(committedGold(), 7);
}
