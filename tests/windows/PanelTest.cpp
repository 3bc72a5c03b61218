/*
 * Exercises the upgrades panel from gold to model and back: setting gold enables or greys the buy
 * buttons, a tap spends gold and raises a level, and selling returns what was spent. The helpers
 * locate an item through its buy button, whose name ends in the stat, and read labels, alpha and
 * interactable state from there. Gold and taps are each followed by a frame before the panel is
 * read.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiLabel.h"
#include "model/GameSession.h"
#include "tests/windows/WindowsFixture.h"
#include "windows/GameWindow.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;

namespace {

// The game window of the content folder, shown, with its upgrades panel over the stats of the fixture.
class PanelTest : public WindowsFixture {
protected:
    PanelTest() {
        world.createObject("Session").addComponent<GameSession>();
        root = &instantiate("templates/ui/GameWindow");
        root->getComponent<GameWindow>()->Enable(true, 0, 0);
        frame();
    }
    // Looks the button up by name in the whole world and steps to its parent, so the tests do not
    // depend on the order of the items.
    engine::SceneObject& item(const char* stat) {
        engine::SceneObject* button = world.findObject(std::string("upgrade-") + stat);
        EXPECT_NE(button, nullptr) << stat;
        return *button->parent();
    }
    std::string text(engine::SceneObject& item, const char* path) {
        return item.find(path)->getComponent<engine::UiLabel>()->text();
    }
    // The item names its buy button after the stat.
    engine::SceneObject& buyButton(engine::SceneObject& item) {
        for (std::size_t i = 0; i < item.childCount(); ++i) {
            if (item.child(i).name().starts_with("upgrade-")) return item.child(i);
        }
        // The failure is recorded without ending the test, and the item itself is returned because
        // a reference has to refer to something.
        ADD_FAILURE() << "no buy button";
        return item;
    }
    bool buyable(engine::SceneObject& item) { return buyButton(item).getComponent<engine::UiButton>()->interactable(); }
    float buyAlpha(engine::SceneObject& item) { return buyButton(item).getComponent<engine::UiGroup>()->alpha(); }
    std::string price(engine::SceneObject& item) {
        return buyButton(item).find("PriceText/Face")->getComponent<engine::UiLabel>()->text();
    }
    // The result tells whether the tap found a laid-out rectangle, not whether anything was
    // bought: a tap on a greyed button also gives true.
    bool buy(const char* stat) {
        const bool tapped = tap(*world.findObject(std::string("upgrade-") + stat));
        frame();
        return tapped;
    }
    void setGold(int gold) {
        items.Gold().SetValue(gold);
        frame();
    }

    engine::SceneObject* root = nullptr;
};

}  // namespace

TEST_F(PanelTest, ItemsShowLevelPriceOrMaxAndBuyOnlyWhatGoldAffords) {
    struct Case {
        int gold;
        bool capacity;
        bool speed;
    };
    // The amounts sit on both sides of each price, 29 and 30 for Speed, 39 and 40 for Capacity.
    // Going from 40 back to 39 checks that a button greys again when gold falls.
    for (const Case& c : {Case{0, false, false}, Case{29, false, false}, Case{30, false, true}, Case{40, true, true},
                          Case{39, false, true}}) {
        SCOPED_TRACE(c.gold);
        setGold(c.gold);
        EXPECT_EQ(buyable(item("Capacity")), c.capacity);
        EXPECT_EQ(buyable(item("Speed")), c.speed);
        EXPECT_FLOAT_EQ(buyAlpha(item("Capacity")), c.capacity ? 1.f : 0.5f);
    }
    EXPECT_EQ(text(item("Capacity"), "Level"), "LEVEL 1");
    EXPECT_EQ(price(item("Capacity")), "40");
    EXPECT_EQ(text(item("Capacity"), "Name/Face"), "Capacity");
    // A stat without a second level cannot be bought at any price.
    setGold(1000);
    EXPECT_EQ(price(item("Strength")), "MAX");
    EXPECT_FALSE(buyable(item("Strength")));
}

TEST_F(PanelTest, BuyingRaisesTheLevelPulsesAndGreysWhatIsNoLongerAffordable) {
    // 70 is exactly 40 for Capacity plus 30 for Speed, so the first purchase leaves just enough
    // for the second and the second leaves nothing.
    setGold(70);
    ASSERT_TRUE(buy("Capacity"));
    EXPECT_EQ(items.Gold().Value(), 30);
    EXPECT_EQ(text(item("Capacity"), "Level"), "LEVEL 2");
    EXPECT_EQ(price(item("Capacity")), "90");
    // One frame after the purchase the item is already larger than normal; the run of 0.6 s
    // further down lets it return to 1.
    EXPECT_GT(item("Capacity").localScale().x, 1.f);
    EXPECT_TRUE(buyable(item("Speed")));
    ASSERT_TRUE(buy("Speed"));
    EXPECT_EQ(items.Gold().Value(), 0);
    EXPECT_EQ(price(item("Speed")), "MAX");
    // A tap on a greyed item buys nothing.
    ASSERT_TRUE(buy("Capacity"));
    // The model counts levels from 0, so 1 here is what the label shows as LEVEL 2.
    EXPECT_EQ(GameSession::Instance(world)->StatsModel().GetCurrentLevel(StatId::Capacity), 1);
    run(0.6);
    EXPECT_NEAR(item("Capacity").localScale().x, 1.f, 1e-4f);
}

TEST_F(PanelTest, SellAllRefundsEveryLevelAndReactivatesTheButtons) {
    setGold(70);
    buy("Capacity");
    buy("Speed");
    ASSERT_TRUE(tap(*world.findObject("sell")));
    frame();
    // The refund is the sum of the prices paid, 40 + 30, which again affords either item on its
    // own.
    EXPECT_EQ(items.Gold().Value(), 70);
    EXPECT_EQ(text(item("Capacity"), "Level"), "LEVEL 1");
    EXPECT_EQ(text(item("Speed"), "Level"), "LEVEL 1");
    EXPECT_TRUE(buyable(item("Capacity")));
    EXPECT_TRUE(buyable(item("Speed")));
}

TEST_F(PanelTest, TheGameWindowShowsGoldAlsoWhileHidden) {
    root->getComponent<GameWindow>()->Enable(false, 0, 0);
    // The window is disabled before the gold changes, so the label has to follow the value without
    // being shown.
    setGold(123);
    EXPECT_EQ(root->find("Gold/Amount/Face")->getComponent<engine::UiLabel>()->text(), "123");
}
