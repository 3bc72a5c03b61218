#include "engine/prefs/Prefs.h"

#include "engine/log/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Prefs, WithoutAStoreAMemoryStoreStandsInAndWarnsOnce) {
    Prefs::setCurrent(nullptr);
    log::Capture capture;
    Prefs::current().setInt("Gold", 4);
    EXPECT_EQ(Prefs::current().getInt("Gold", 0), 4);
    EXPECT_FALSE(Prefs::current().persistent());
    EXPECT_FALSE(Prefs::current().commit());
    EXPECT_EQ(capture.count(log::Level::Warn), 1u);
}

TEST(Prefs, ServesTheStoreThatIsSetUntilItIsCleared) {
    TempFolder folder;
    PreferenceStore store(folder.file("prefs.db"));
    Prefs::setCurrent(&store);
    log::Capture capture;
    EXPECT_EQ(&Prefs::current(), &store);
    Prefs::current().setInt("Level", 3);
    EXPECT_EQ(store.getInt("Level", 0), 3);
    EXPECT_EQ(capture.count(log::Level::Warn), 0u);

    Prefs::setCurrent(nullptr);
    EXPECT_NE(&Prefs::current(), &store);
    EXPECT_EQ(capture.count(log::Level::Warn), 1u);
}
