/*
 * Plays the main scene through its interface: levels are started, won, lost, restarted and
 * continued by taps on shown buttons, and the results are read from the shown window, the current
 * level and the preference store. The fixture swaps the scene's level list for templates made in
 * code, and its helpers must follow start(), which finds the controller they use. Waits are given
 * in game time, because completion, windows and level changes take several frames. Two tests at
 * the end need no running scene: one draws from the no-repeat bag, the other checks the level
 * list's validation.
 */
#include "app/GameTypes.h"
#include "engine/content/ContentError.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/CodeTemplate.h"
#include "engine/scene/HandleTable.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "flow/Level.h"
#include "flow/Locator.h"
#include "sequence/MainController.h"
#include "sequence/RandomNoRepeate.h"
#include "sequence/TemplateBasedLevelManager.h"
#include "sequence/TemplatesContainer.h"
#include "tests/support/program/InterfaceWorld.h"
#include "windows/ShownButtons.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace game;

namespace {

// The main scene of the content folder over a list of small levels made in code: each is a Level
// named "Level <i>" and nothing else, so a level completes at its first delivery.
class SequenceTest : public ::testing::Test, protected InterfaceWorld {
protected:
    SequenceTest() { assets.adopt(container); }

    // Builds the main scene with `count` levels and runs its first `frames` frames.
    void start(int count, bool debug = false, int frames = 30) {
        for (int i = 0; i < count; ++i) {
            // The lambda copies `i`, because the template runs it when a level is built, after the
            // loop has ended.
            templates.push_back(
                std::make_unique<engine::CodeTemplate>("Level " + std::to_string(i), [i](engine::SceneObject& root) {
                    root.setName("Level " + std::to_string(i));
                    root.addComponent<Level>();
                }));
        }
        std::vector<engine::Handle<engine::Template>> list;
        for (auto& level : templates) {
            assets.adopt(*level);
            list.emplace_back(level.get());
        }
        container.SetLevels(list);
        if (debug) {
            debugLevel = std::make_unique<engine::CodeTemplate>("Debug", [](engine::SceneObject& root) {
                root.setName("Debug");
                root.addComponent<Level>();
            });
            assets.adopt(*debugLevel);
            container.SetDebug(debugLevel.get());
        }
        library->buildScene("main");
        controller = world.findComponent<MainController>();
        auto* manager = world.findComponent<TemplateBasedLevelManager>();
        // The coded list replaces the scene's own before the first frame runs, so the first level
        // already comes from it.
        manager->SetTemplatesContainer(&container);
        for (int i = 0; i < frames; ++i) frame();
    }
    std::string current() {
        Level* level = Locator::Level(world);
        return level ? level->sceneObject().name() : "none";
    }
    std::string window() { return controller->UI()->ShownWindowName(); }
    // Taps the shown button of that name where the report would list it.
    void tap(const char* name) {
        // The tap aims at the middle of the button's rectangle, min plus half the size, so the
        // layout has to be current first.
        ui.layout();
        for (const ShownButton& button : ShownButtons(world)) {
            if (button.name != name) continue;
            ui.pointerPressed(button.min + button.size * 0.5f);
            ui.pointerReleased();
            return;
        }
        // This failure does not stop the test; the caller goes on without the tap.
        ADD_FAILURE() << "no shown button " << name;
    }
    // Plays the current level to its end and continues to the next.
    void win() {
        tap("play");
        frame();
        // One unit completes such a level. The 1.6 s cover the delay before completion and the
        // victory window's appearance, and the 0.6 s after "continue" cover the change to the next
        // level.
        Locator::Level(world)->ModifyLevelProgress(1);
        run(1.6);
        // A failed ASSERT leaves only this helper, so the calling test still runs on.
        ASSERT_EQ(window(), "victory");
        tap("continue");
        run(0.6);
    }

    // Declared before the templates and the container it adopts, so it is destroyed after them.
    engine::HandleTable assets;
    std::vector<std::unique_ptr<engine::CodeTemplate>> templates;
    std::unique_ptr<engine::CodeTemplate> debugLevel;
    TemplatesContainer container;
    MainController* controller = nullptr;
};

}  // namespace

TEST_F(SequenceTest, LevelsPlayInListOrderAndTheListStartsAgainAfterTheLast) {
    start(5);
    std::vector<std::string> played;
    // Six rounds over five levels: the first five are won, and the sixth only records which level
    // follows the last.
    for (int i = 0; i < 6; ++i) {
        played.push_back(current());
        // The fifth level is won step by step instead of through win(), because the title has to
        // be read while the victory window is up. The title counts from one, so "Level 4" reads as
        // LEVEL 5.
        if (i == 4) {
            tap("play");
            frame();
            Locator::Level(world)->ModifyLevelProgress(1);
            run(1.6);
            EXPECT_EQ(controller->UI()
                          ->VictoryWindow()
                          ->sceneObject()
                          .find("Title/Face")
                          ->getComponent<engine::UiLabel>()
                          ->text(),
                      "LEVEL 5 COMPLETED");
            tap("continue");
            run(0.6);
        } else if (i < 5) {
            win();
        }
    }
    EXPECT_EQ(played, (std::vector<std::string>{"Level 0", "Level 1", "Level 2", "Level 3", "Level 4", "Level 0"}));
    // "Level" starts at 1 and grows with each win without wrapping: five wins give 6, although the
    // list is back at its first entry.
    EXPECT_EQ(store->getInt("Level", 0), 6);
    EXPECT_EQ(store->getInt("AllLevelsCompleted", 0), 1);
    EXPECT_EQ(window(), "game");
}

TEST_F(SequenceTest, CompletingStoresTheNextLevelBeforeTheVictoryWindowShows) {
    start(3);
    tap("play");
    frame();
    Locator::Level(world)->ModifyLevelProgress(1);
    // The income is paid at once; the completion follows after the locator's delay.
    run(1.1);
    // The two keys count differently: after the first win "CurrentLevelNumber" is the zero-based
    // index 1, while "Level" is the one-based number 2.
    EXPECT_EQ(store->getInt("CurrentLevelNumber", -1), 1);
    EXPECT_EQ(store->getInt("Level", -1), 2);
    run(0.5);
    EXPECT_EQ(window(), "victory");
    // The finished level stays in place until "continue" is tapped.
    EXPECT_EQ(current(), "Level 0");
}

TEST_F(SequenceTest, AStoredIndexBeyondTheListPlaysTheLastLevelAndEndsTheFirstPass) {
    // Stored before start(), whose frames load the level. In a list of five, 7 falls back to index
    // 4 and stays stored as 7; winning that level then wraps to index 0 and marks the list as
    // completed, though only one level was played.
    store->setInt("CurrentLevelNumber", 7);
    start(5);
    EXPECT_EQ(current(), "Level 4");
    EXPECT_EQ(store->getInt("CurrentLevelNumber", -1), 7);
    win();
    EXPECT_EQ(current(), "Level 0");
    EXPECT_EQ(store->getInt("AllLevelsCompleted", 0), 1);
}

TEST_F(SequenceTest, ANegativeOrNonNumericStoredIndexPlaysTheFirstLevelAndStaysStored) {
    struct Case {
        const char* name;
        void (*set)(engine::PreferenceStore&);
    };
    for (const Case& c : {Case{"negative", [](engine::PreferenceStore& s) { s.setInt("CurrentLevelNumber", -3); }},
                          Case{"text", [](engine::PreferenceStore& s) { s.setString("CurrentLevelNumber", "NaN"); }}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so the previous scene is unloaded and its templates
        // dropped before start() runs again. Without the clear, start() would append to the old
        // templates and make a list of six.
        world.unloadAll();
        templates.clear();
        c.set(*store);
        // The log's count is running, so the check is for growth during this case's start.
        const std::uint64_t warnings = engine::log::warningCount();
        start(3);
        EXPECT_EQ(current(), "Level 0");
        EXPECT_GT(engine::log::warningCount(), warnings);
        EXPECT_TRUE(store->hasKey("CurrentLevelNumber"));
    }
}

TEST_F(SequenceTest, RestartDoesNothingBeforePlayAndRebuildsTheSameLevelAfter) {
    start(3);
    Level* first = Locator::Level(world);
    tap("restart");
    run(0.3);
    EXPECT_EQ(Locator::Level(world), first);
    tap("play");
    frame();
    // Progress of 0 keeps the level unfinished; a 1 would complete it, as in win().
    first->ModifyLevelProgress(0);
    tap("restart");
    run(0.3);
    ASSERT_NE(Locator::Level(world), nullptr);
    // After the restart `first` is only compared as an address and must not be read, since its
    // level has been replaced.
    EXPECT_NE(Locator::Level(world), first);
    EXPECT_EQ(current(), "Level 0");
    EXPECT_EQ(Locator::Level(world)->Progress().CurrentValue, 0);
    EXPECT_FALSE(Locator::Level(world)->LevelStarted());
    EXPECT_EQ(window(), "game");
}

// The main scene hides its windows with a fade at its first frame, and the losing window's restart
// lies over the play button. A tap on play in the level's first frames, while the game window fades
// in, does nothing at all; once the game window is in, it starts play.
class SequenceFirstFramesTest : public SequenceTest, public ::testing::WithParamInterface<int> {};

TEST_P(SequenceFirstFramesTest, PlayTappedAsSoonAsTheLevelShowsNeverRestartsIt) {
    // The parameter is the number of frames run before the tap, below the 30 that start() runs by
    // default.
    start(2, false, GetParam());
    Level* shown = Locator::Level(world);
    ASSERT_NE(shown, nullptr);
    tap("play");
    frame();
    // A restart would build a new Level, so an unchanged pointer shows that the tap restarted
    // nothing.
    EXPECT_EQ(Locator::Level(world), shown) << "not restarted";
    run(0.3);
    EXPECT_EQ(Locator::Level(world), shown);
    EXPECT_EQ(window(), "game");
    tap("play");
    frame();
    EXPECT_TRUE(shown->LevelStarted());
}

INSTANTIATE_TEST_SUITE_P(FramesAfterStart, SequenceFirstFramesTest, ::testing::Values(1, 2, 10));

TEST_F(SequenceTest, TheUpgradesPanelShowsBeforePlayOnlySoADragOnItsPlaceReachesNoButton) {
    start(2);
    const auto upgradeButtons = [this] {
        ui.layout();
        int count = 0;
        for (const ShownButton& button : ShownButtons(world)) {
            if (button.name.starts_with("upgrade-") || button.name == "sell") ++count;
        }
        return count;
    };
    EXPECT_EQ(upgradeButtons(), 4) << "three stats and sell-all before play";
    // The spot is taken before play, while the Speed button is still listed; afterwards there is
    // no button to measure.
    const engine::Vec2 onPanel = [this] {
        for (const ShownButton& button : ShownButtons(world))
            if (button.name == "upgrade-Speed") return button.min + button.size * 0.5f;
        return engine::Vec2(0);
    }();
    tap("play");
    frame();
    EXPECT_EQ(upgradeButtons(), 0);
    ui.pointerPressed(onPanel);
    EXPECT_FALSE(ui.pointerOverUi()) << "the press is the stick's";
    ui.pointerReleased();
    Locator::Level(world)->ModifyLevelProgress(1);
    run(1.6);
    tap("continue");
    run(0.6);
    EXPECT_EQ(current(), "Level 1");
    EXPECT_EQ(upgradeButtons(), 4) << "back before the next level's play";
}

TEST_F(SequenceTest, AMissingButtonIsLoggedByNameAndTheOthersStillWork) {
    // No frame runs here, so the button is destroyed before the controller's first frame. The
    // capture opens after that and sees only what the following frames log.
    start(2, false, 0);
    GameWindow* game = controller->UI()->GameWindow();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->RestartButton(), nullptr);
    world.destroyImmediate(game->RestartButton()->sceneObject());
    engine::log::Capture capture;
    run(0.5);
    EXPECT_TRUE(
        capture.contains(engine::log::Level::Error, "[MainController] the restart button is missing; it does nothing"));
    EXPECT_EQ(capture.count(engine::log::Level::Error), 1u) << "the play, continue and losing buttons are there";
    tap("play");
    frame();
    EXPECT_TRUE(Locator::Level(world)->LevelStarted());
}

TEST_F(SequenceTest, ALossShowsTheLosingWindowAndItsRestartReplaysTheLevel) {
    start(3);
    tap("play");
    frame();
    Level* first = Locator::Level(world);
    // The loss is raised directly through the level's event, because these levels hold nothing
    // that could cause one.
    first->OnLevelLosing.Invoke();
    run(0.8);
    EXPECT_EQ(window(), "losing");
    tap("restart");
    run(0.5);
    EXPECT_EQ(window(), "game");
    EXPECT_NE(Locator::Level(world), first);
    EXPECT_EQ(current(), "Level 0");
    // The defaults equal the expected values, so these checks pass whether the keys are unwritten
    // or hold the first level; a loss must not advance either.
    EXPECT_EQ(store->getInt("CurrentLevelNumber", 0), 0);
    EXPECT_EQ(store->getInt("Level", 1), 1);
}

TEST_F(SequenceTest, TheDebugLevelIsLoadedWhateverTheStoredIndex) {
    // Index 2 would select "Level 2", yet the debug level is loaded, and loaded again after a win.
    store->setInt("CurrentLevelNumber", 2);
    start(3, true);
    EXPECT_EQ(current(), "Debug");
    win();
    EXPECT_EQ(current(), "Debug");
}

TEST(RandomNoRepeateTest, EveryCycleDrawsEachLevelOnceAndNeverStartsWithTheLastDraw) {
    // A fixed seed makes the draws repeatable. With independent shuffles of five, each of the 39
    // borders between cycles would repeat a level with a chance of one in five, so forty cycles
    // would hardly miss a broken rule.
    engine::random::seed(11);
    RandomNoRepeate bag;
    bag.Init(5);
    int previousLast = -1;
    for (int cycle = 0; cycle < 40; ++cycle) {
        std::vector<int> draws(5);
        for (int& draw : draws) draw = bag.GetAvailable();
        // Five draws give a set of five only if none repeats.
        EXPECT_EQ(std::set<int>(draws.begin(), draws.end()).size(), 5u) << cycle;
        if (cycle > 0) {
            EXPECT_NE(draws.front(), previousLast) << cycle;
        }
        previousLast = draws.back();
    }
    RandomNoRepeate single;
    single.Init(1);
    // With one level a repeat cannot be avoided, so 0 comes again; an empty bag answers -1 instead
    // of an index.
    EXPECT_EQ(single.GetAvailable(), 0);
    EXPECT_EQ(single.GetAvailable(), 0);
    RandomNoRepeate empty;
    empty.Init(0);
    EXPECT_EQ(empty.GetAvailable(), -1);
}

TEST(LevelListTest, AnEmptyListIsRefusedNamingTheFileAndTheField) {
    engine::TypeRegistry types;
    registerAllTypes(types);
    engine::World world;
    engine::ContentLibrary library(world, std::string(SHOPRAID_SOURCE_DIR) + "/content", types);
    TemplatesContainer empty;
    // The list is made by hand, so it gets the name from which the error derives the file it
    // reports.
    empty.setName("levels/LevelList");
    try {
        empty.Check(library);
        ADD_FAILURE() << "an empty list passed";
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("LevelList.json"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("\"levels\""), std::string::npos) << error.what();
    }
    // The list in the content folder must pass the same check, so the refusal above comes from the
    // emptiness.
    EXPECT_NO_THROW(library.load<TemplatesContainer>("levels/LevelList").Check(library));
}
