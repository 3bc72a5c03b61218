/*
 * Plays a Level through its life in a small world: loading, start of play, deliveries, payment,
 * completion and destruction. The fixture supplies what the level works with, namely a locator
 * with a hero, an input manager and gold kept in memory, and makeLevel builds the level's own
 * tree. The level does its setup in the first frame, so a test adds listeners or changes racks
 * between makeLevel and frame. After that, time passes only through frame and runFor.
 */
#include "core/StayTrigger.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/HandleTable.h"
#include "engine/scene/World.h"
#include "flow/IHero.h"
#include "flow/IThingsHolder.h"
#include "flow/Level.h"
#include "flow/Locator.h"
#include "input/InputManager.h"
#include "model/PersistentItems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using game::Level;
using game::LevelProgress;

namespace {

// A hero that only remembers where the level put him.
class SpyHero : public engine::Component, public game::IHero {
public:
    void MoveTo(const engine::Vec3& position) override { placedAt.push_back(position); }
    engine::Vec3 HipsPosition() const override { return sceneObject().position(); }
    bool HaveThing() const override { return false; }
    engine::Handle<engine::SceneObject> GiveAwayThing() override { return {}; }
    void SecurityPunch(const engine::Vec3&, float) override {}

    std::vector<engine::Vec3> placedAt;
};

// A rack reduced to its count of goods.
class CountedRack : public engine::Component, public game::IThingsHolder {
public:
    int ThingsCount() const override { return count; }
    int count = 0;
};

// A world with a locator (hero, 1 s end-of-level delay), an input manager, gold in memory, and a
// level whose racks hold the given counts.
class LevelTest : public ::testing::Test {
protected:
    LevelTest() {
        // The services and the gold are in place before any object is created, so components can
        // find them from the start.
        world.provide(&store);
        world.provide(&inputSystem);
        assets.adopt(items);
        game::PersistentItems::SetInstance(world, items);
        engine::SceneObject& main = world.createObject("Main");
        hero = &world.createObject("Hero", &main).addComponent<SpyHero>();
        locator = &main.addComponent<game::Locator>();
        locator->SetHeroController(&hero->sceneObject());
        input = &world.createObject("Input", &main).addComponent<game::InputManager>();
    }
    ~LevelTest() override {
        // Objects are unloaded while the store and the input system are still provided, so that
        // components can use them as they go; the pointers are withdrawn only afterwards.
        world.unloadAll();
        world.provide<engine::input::InputSystem>(nullptr);
        world.provide<engine::PreferenceStore>(nullptr);
    }

    Level& makeLevel(const std::vector<int>& rackCounts) {
        engine::SceneObject& root = world.createObject("Level");
        // The root stays inactive until the spawn point, racks and trigger are set, so the level
        // first becomes active with all its references in place.
        root.setActive(false);
        engine::SceneObject& spawn = world.createObject("Spawn", &root);
        spawn.setPosition({1, 2, 3});
        engine::SceneObject& racks = world.createObject("Racks", &root);
        for (std::size_t i = 0; i < rackCounts.size(); ++i) {
            world.createObject("Rack " + std::to_string(i), &racks).addComponent<CountedRack>().count = rackCounts[i];
        }
        trigger = &world.createObject("Shop", &root).addComponent<game::StayTrigger>();
        Level& level = root.addComponent<Level>();
        level.SetHeroSpawnPoint(&spawn);
        level.SetRacksContainer(&racks);
        level.SetHeroTrigger(trigger);
        root.setActive(true);
        return level;
    }
    void frame() { world.runFrame(1.0 / 60.0); }
    void runFor(double seconds) {
        // The small margin keeps rounding in the summed clock from adding a frame: 0.5 s should be
        // 30 frames, not 31. A time that is no whole number of frames is rounded up, so 0.18 s
        // runs 11.
        const double end = world.clock().time + seconds;
        while (world.clock().time < end - 1e-9) frame();
    }
    int gold() { return items.Gold().Value(); }

    engine::PreferenceStore store;
    engine::input::InputSystem inputSystem;
    engine::HandleTable assets;
    game::PersistentItems items{std::vector<game::StatId>{}};
    // Declared after the store, input system, handle table and items so that it is destroyed
    // before them; the world refers to them while it lives.
    engine::World world;
    SpyHero* hero = nullptr;
    game::Locator* locator = nullptr;
    game::InputManager* input = nullptr;
    // Points into the tree of the last level made, so it is valid only until that level is
    // destroyed.
    game::StayTrigger* trigger = nullptr;
};

}  // namespace

TEST_F(LevelTest, TheFirstFrameAnnouncesPlacesTheHeroSwitchesInputOffAndSetsTheTarget) {
    Level& level = makeLevel({4, 6});
    std::vector<float> maxSeenOnLoad;
    // Reads the target from inside the event, which is the one way to see its value before the
    // same frame goes on to count the goods.
    level.OnLevelLoaded.Add([&] { maxSeenOnLoad.push_back(level.Progress().MaxValue()); });
    frame();
    EXPECT_EQ(maxSeenOnLoad, std::vector<float>{0}) << "loaded is raised before the goods are counted";
    ASSERT_EQ(hero->placedAt.size(), 1u);
    EXPECT_EQ(hero->placedAt[0], engine::Vec3(1, 2, 3));
    EXPECT_FALSE(input->IsInputEnable());
    EXPECT_FALSE(level.LevelStarted());
    EXPECT_EQ(level.Progress().CurrentValue, 0);
    // The racks hold 10 goods together, and 66 percent of that is 6.6, cut to 6.
    EXPECT_FLOAT_EQ(level.Progress().MaxValue(), 6);
}

TEST_F(LevelTest, TheTargetIsSixtySixPercentOfTheGoodsOnActiveRacksRoundedDown) {
    struct Case {
        std::vector<int> racks;
        int inactiveRack;  // index of a rack switched off before the level starts, or -1
        float target;
    };
    // Counts are summed before rounding: 20 and 5 give 16.5 and so 16, whereas rounding each rack
    // would give 13 + 3 = 16 only by chance. Totals of 50 and 100 come to exactly 33 and 66, where
    // a product slightly too small would lose a whole good. In the last case the rack of 40 is
    // off, which leaves 10 goods and a target of 6.
    const Case cases[] = {
        {{10}, -1, 6}, {{20, 5}, -1, 16}, {{50}, -1, 33}, {{60, 40}, -1, 66},
        {{3}, -1, 1},  {{1}, -1, 0},      {{}, -1, 0},    {{10, 40}, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.racks) + " inactive " + std::to_string(c.inactiveRack));
        Level& level = makeLevel(c.racks);
        // The rack must be switched off before the first frame, because that is when the goods are
        // counted.
        if (c.inactiveRack >= 0)
            level.sceneObject().find("Racks")->child(static_cast<std::size_t>(c.inactiveRack)).setActive(false);
        frame();
        EXPECT_FLOAT_EQ(level.Progress().MaxValue(), c.target);
        // Removed at once so that the next case again runs with a single level in the world.
        world.destroyImmediate(level.sceneObject());
    }
}

TEST_F(LevelTest, TheFirstDeliveryAtTheTargetPaysOnceAndCompletesOneDelayLater) {
    // A starting balance shows that the income is added to the gold and does not replace it: 5 +
    // 100 = 105.
    items.Gold().SetValue(5);
    Level& level = makeLevel({10});
    level.SetIncome(100);
    std::vector<int> progressSeen;
    int completions = 0;
    level.OnProgressUpdated.Add([&](LevelProgress record) { progressSeen.push_back(record.CurrentValue); });
    level.OnLevelCompleted.Add([&] { ++completions; });
    frame();
    level.StartGameProcess();
    ASSERT_TRUE(input->IsInputEnable());

    // Ten goods give a target of 6, so five deliveries stay one short and neither pay nor stop the
    // input.
    for (int i = 0; i < 5; ++i) level.ModifyLevelProgress(1);
    EXPECT_TRUE(input->IsInputEnable());
    EXPECT_EQ(gold(), 5);

    level.ModifyLevelProgress(1);
    EXPECT_FALSE(input->IsInputEnable()) << "the hero stops taking orders";
    EXPECT_EQ(gold(), 105) << "the income is paid at the moment the target is reached";
    EXPECT_EQ(game::Locator::Totals(world)->IncomePaid, 100);

    runFor(0.5);
    level.ModifyLevelProgress(1);  // a spare good delivered during the delay
    EXPECT_EQ(gold(), 105) << "a later delivery pays nothing";
    EXPECT_EQ(progressSeen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    // This brings the time since the sixth delivery to 0.95 s, just short of the 1 s delay; the
    // next step passes it at 1.05 s. Had the spare delivery at 0.5 s restarted the delay,
    // completion would come only at 1.5 s.
    runFor(0.45);
    EXPECT_EQ(completions, 0);
    runFor(0.1);
    EXPECT_EQ(completions, 1) << "one delay after the delivery that reached the target, not restarted";
    // Deliveries after completion must not start a second delay, so two further seconds pass
    // without another completion or payment.
    level.ModifyLevelProgress(1);
    runFor(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(gold(), 105);
    EXPECT_EQ(game::Locator::Totals(world)->IncomePaid, 100);
}

TEST_F(LevelTest, ALevelWithoutATargetReadsNotANumberAndCompletesAtTheFirstDelivery) {
    // One good gives 0.66, cut to a target of 0. Progress is then 0 / 0, not a number, and after
    // one delivery 1 / 0, infinity, yet the delivery still counts as reaching the target.
    Level& level = makeLevel({1});
    frame();
    EXPECT_TRUE(std::isnan(level.Progress().Progress()));
    level.ModifyLevelProgress(1);
    EXPECT_TRUE(std::isinf(level.Progress().Progress()));
    EXPECT_TRUE(level.IsCompleting());
    EXPECT_EQ(gold(), Level::kDefaultIncome);
}

TEST_F(LevelTest, TheHeroCountsAsInsideForAFifthOfASecondAfterTheLastStay) {
    Level& level = makeLevel({2});
    frame();
    runFor(0.25);
    EXPECT_FALSE(level.IsHeroInShop()) << "no report yet, and the clock is past 0.2 s";
    trigger->OnInteract.Invoke();
    const double stayed = world.clock().time;
    EXPECT_TRUE(level.IsHeroInShop());
    // Eleven frames take about 0.183 s, still within the 0.2 s memory; the three frames of the
    // next step bring it to about 0.233 s.
    runFor(0.18);
    EXPECT_TRUE(level.IsHeroInShop());
    runFor(0.05);
    EXPECT_GT(world.clock().time, stayed + Level::kHeroStayMemory);
    EXPECT_FALSE(level.IsHeroInShop());
}

TEST_F(LevelTest, StartingTwiceSwitchesInputOnAgainAndAnnouncesAgain) {
    Level& level = makeLevel({2});
    int starts = 0;
    level.OnStartGameProcess.Add([&] { ++starts; });
    frame();
    level.StartGameProcess();
    // Input is switched off by hand between the two starts, or the check below would pass even if
    // the second start did nothing to it.
    input->SetActive(false);
    level.StartGameProcess();
    EXPECT_TRUE(input->IsInputEnable());
    EXPECT_TRUE(level.LevelStarted());
    EXPECT_EQ(starts, 2);
}

TEST_F(LevelTest, ADestroyedLevelNoLongerListensToTheShop) {
    Level& level = makeLevel({2});
    frame();
    world.destroyImmediate(level.sceneObject());
    // The trigger went with the level; a trigger of its own outlives a level that named it.
    engine::SceneObject& shop = world.createObject("Outside shop");
    auto& outside = shop.addComponent<game::StayTrigger>();
    Level& second = makeLevel({2});
    // Replaces the trigger that makeLevel set, so this level listens to one outside its own tree.
    second.SetHeroTrigger(&outside);
    frame();
    world.destroyImmediate(second.sceneObject());
    // A listener left behind would be called here on a level that no longer exists.
    EXPECT_NO_THROW(outside.OnInteract.Invoke());
}
