/*
 * Checks how gold reaches the victory window's counter: a raised gold value sends off coins while
 * the label keeps the old amount, and landing coins then add their shares until the label shows
 * the full value. The tests change the gold, count the coins before they can land, then run frames
 * until all have. The window is shown without delay or fade first, except where gold is paid while
 * it is hidden.
 */
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiLabel.h"
#include "tests/windows/WindowsFixture.h"
#include "windows/FlyMoneyView.h"
#include "windows/VictoryWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;

namespace {

// The victory window of the content folder, whose counter flies the player's gold in as coins.
class MoneyTest : public WindowsFixture {
protected:
    MoneyTest() {
        // A fixed seed before the window is built repeats the same random draws on each run.
        engine::random::seed(7);
        root = &instantiate("templates/ui/VictoryWindow");
        window = root->getComponent<VictoryWindow>();
        window->Enable(true, 0, 0);
        frame();
        view = root->find("Counter")->getComponent<FlyMoneyView>();
    }
    std::string counter() { return root->find("Counter/Amount/Face")->getComponent<engine::UiLabel>()->text(); }
    int coinsInFlight() {
        int active = 0;
        engine::SceneObject* parent = root->find("Earnings/Coin");
        for (std::size_t i = 0; i < parent->childCount(); ++i) active += parent->child(i).activeSelf() ? 1 : 0;
        return active;
    }

    engine::SceneObject* root = nullptr;
    VictoryWindow* window = nullptr;
    FlyMoneyView* view = nullptr;
};

}  // namespace

TEST_F(MoneyTest, TheCounterRisesCoinByCoinWithAHapticForEach) {
    struct Case {
        int added;
        int coins;
        std::vector<int> shares;  // the values the counter passes, from the start
    };
    for (const Case& c : {Case{1000, 15, {}}, Case{5, 1, {5}}, Case{0, 0, {}}}) {
        SCOPED_TRACE(c.added);
        // Gold carries over from case to case, so the second case starts 1000 above the first and
        // each case compares against its own start.
        const int start = items.Gold().Value();
        items.Gold().SetValue(start + c.added);
        // This also runs a frame, so the coins below are counted one frame after the payment, with
        // earlier haptics dropped.
        takeHaptics();
        EXPECT_EQ(coinsInFlight(), c.coins);
        EXPECT_EQ(counter(), std::to_string(start));
        std::vector<int> seen;
        int haptics = 0;
        // Each pass runs two frames, one here and one inside takeHaptics, so 90 passes cover 3 s
        // of game time.
        for (int i = 0; i < 90; ++i) {
            frame();
            haptics += static_cast<int>(takeHaptics().size());
            if (seen.empty() || seen.back() != view->Shown()) seen.push_back(view->Shown());
        }
        EXPECT_EQ(view->Shown(), start + c.added);
        EXPECT_EQ(counter(), std::to_string(start + c.added));
        EXPECT_EQ(coinsInFlight(), 0);
        // One haptic a frame at most, so coins arriving together share one.
        EXPECT_GE(haptics, c.coins > 0 ? 1 : 0);
        EXPECT_LE(haptics, c.coins);
        if (c.coins == 15) {
            // 14 coins of 66 and the last of 76, in the order they land.
            std::vector<int> steps;
            // The differences add up to 1000 only if the first value seen is still the start,
            // before a coin has landed.
            for (std::size_t i = 1; i < seen.size(); ++i) steps.push_back(seen[i] - seen[i - 1]);
            int sum = 0;
            for (int step : steps) sum += step;
            EXPECT_EQ(sum, 1000);
            // Coins landing in one frame merge into one step: 66 + 76 = 142 passes the second
            // test, since 142 - 76 = 66.
            for (int step : steps) EXPECT_EQ(step % 66 == 0 || (step - 76) % 66 == 0, true) << step;
        }
    }
}

TEST_F(MoneyTest, GoldPaidWhileTheWindowIsHiddenFliesInWhenItShows) {
    window->Enable(false, 0, 0);
    frame();
    EXPECT_FALSE(root->find("Counter")->activeSelf());
    items.Gold().SetValue(100);
    window->Enable(true, 0, 0);
    frame();
    EXPECT_EQ(counter(), "0");
    EXPECT_EQ(coinsInFlight(), 10);
    run(1.5);
    EXPECT_EQ(counter(), "100");
}

TEST_F(MoneyTest, ABurstLargerThanThePoolMakesCoinsThatStay) {
    const std::size_t idle = view->IdleCoins();
    items.Gold().SetValue(1000);
    items.Gold().SetValue(2000);
    // Each payment of 1000 launches its own 15 coins, counted here before a frame has run.
    EXPECT_EQ(coinsInFlight(), 30);
    run(1.5);
    EXPECT_EQ(view->IdleCoins(), 30u);
    EXPECT_GT(view->IdleCoins(), idle);
    EXPECT_EQ(counter(), "2000");
}
