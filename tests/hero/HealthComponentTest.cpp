/*
 * Checks which health changes a character accepts and which events follow, by logging each event
 * as text and comparing the whole log. A test first builds a character at the wanted health, then
 * changes it and reads the return value, the health and the log. Death, immunity and a lowered
 * maximum each refuse some changes, and a refused change leaves the log empty.
 */
#include "character/HealthComponent.h"
#include "tests/hero/HeroWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::HealthComponent;

namespace {

// A character with `health` of `maximum` hit points whose events are written down in order.
class HealthTest : public ::testing::Test {
protected:
    // Can be called repeatedly in one test: each call adds a new character, and the pointers then
    // refer to the latest.
    void make(float maximum, float health) {
        engine::SceneObject& object = shop.world.createObject("Character");
        // Kept inactive until its fields are edited in, so it goes live with its maximum and its
        // heal effect already set.
        object.setActive(false);
        component = &object.addComponent<HealthComponent>();
        particles = &shop.world.createObject("Heal", &object);
        particles->setActive(false);
        shop.edit(*component, R"({"_health": )" + std::to_string(maximum) + R"(, "_healParticles": "Heal"})", object);
        object.setActive(true);
        // The character starts at its maximum, so the wanted health is reached by damage: 3 of 10
        // needs a change of -7. Subscribing comes afterwards, so this step is not logged.
        if (health != maximum) component->ModifyHealth(health - maximum);
        events.clear();
        component->SubscribeOnChange([this](float value) { events.push_back("change " + std::to_string(value)); });
        component->SubscribeOnDamage([this] { events.emplace_back("damage"); });
        component->SubscribeOnDie([this] { events.emplace_back("die"); });
        component->SubscribeOnHealth([this] { events.emplace_back("health"); });
    }

    HeroWorld shop;
    HealthComponent* component = nullptr;
    engine::SceneObject* particles = nullptr;
    std::vector<std::string> events;
};

// Must format exactly as the subscriber in make does, since the log is compared as text: 10
// becomes "change 10.000000".
std::string change(float value) { return "change " + std::to_string(value); }

}  // namespace

TEST_F(HealthTest, ModifyHealthAppliesOrRefusesAndRaisesTheEventsInOrder) {
    struct ModifyCase {
        float maximum, health, delta;
        bool applied;
        float after;
        std::vector<std::string> events;
    };
    // Healing stops at the maximum (8 + 5 gives 10), but damage is not stopped at zero (3 - 5
    // gives -2). Reaching exactly 0 already kills, and a fatal hit raises "die" in place of
    // "damage". A change of 0 counts as applied and raises only the change event.
    const std::vector<ModifyCase> cases{
        {10, 10, 5, false, 10, {}},
        {10, 8, 5, true, 10, {change(10), "health"}},
        {10, 8, -3, true, 5, {change(5), "damage"}},
        {10, 3, -5, true, -2, {change(-2), "die"}},
        {10, 3, -3, true, 0, {change(0), "die"}},
        {10, 6, 0, true, 6, {change(6)}},
    };
    for (const ModifyCase& modify : cases) {
        SCOPED_TRACE(testing::Message() << modify.health << " of " << modify.maximum << ", change " << modify.delta);
        make(modify.maximum, modify.health);
        EXPECT_EQ(component->ModifyHealth(modify.delta), modify.applied);
        EXPECT_FLOAT_EQ(component->Health(), modify.after);
        EXPECT_EQ(events, modify.events);
    }
}

TEST_F(HealthTest, TheDeadStayDeadUntilAFullHeal) {
    make(10, 3);
    component->ModifyHealth(-5);
    events.clear();
    EXPECT_FALSE(component->ModifyHealth(4));
    EXPECT_FALSE(component->ModifyHealth(-1));
    EXPECT_TRUE(events.empty());
    component->FullHeal();
    // Revival raises the change event alone, without the "health" event that ordinary healing
    // brings.
    EXPECT_EQ(events, std::vector<std::string>{change(10)});
    EXPECT_TRUE(component->ModifyHealth(-1));
}

TEST_F(HealthTest, ImmunityRefusesDamageButNotHealingUntilTheLastRelease) {
    make(10, 6);
    // Only the addresses matter: they serve as two distinct owners, and immunity lasts until both
    // have released it.
    int first = 0, second = 0;
    component->Immune().Retain(&first);
    component->Immune().Retain(&second);
    EXPECT_FALSE(component->ModifyHealth(-1));
    EXPECT_TRUE(component->ModifyHealth(1));
    component->Immune().Release(&first);
    EXPECT_FALSE(component->ModifyHealth(-1));
    component->Immune().Release(&second);
    EXPECT_TRUE(component->ModifyHealth(-1));
    EXPECT_FLOAT_EQ(component->Health(), 6);
}

TEST_F(HealthTest, ALowerMaximumKeepsHealthButRefusesHealing) {
    make(10, 8);
    component->SetMaxHealth(5);
    // Lowering the maximum announces the current health, still 8, rather than cutting it to 5.
    EXPECT_EQ(events, std::vector<std::string>{change(8)});
    EXPECT_FLOAT_EQ(component->Health(), 8);
    EXPECT_FALSE(component->ModifyHealth(1));
    EXPECT_TRUE(component->ModifyHealth(-1));
    EXPECT_FLOAT_EQ(component->Health(), 5);  // 7 is above the maximum, which caps any change
}

TEST_F(HealthTest, HealEffectShowsForOneSecondAndRestartsWhenAskedAgain) {
    make(10, 10);
    component->ShowHealParticles();
    EXPECT_TRUE(particles->activeSelf());
    // The second call comes at 0.6 s. At 1.2 s the first call's second is over but the new one has
    // run only 0.6 s; at 1.7 s it has run 1.1 s and the effect is hidden.
    shop.runSeconds(0.6);
    component->ShowHealParticles();
    shop.runSeconds(0.6);
    EXPECT_TRUE(particles->activeSelf());  // the second call restarted the full second
    shop.runSeconds(0.5);
    EXPECT_FALSE(particles->activeSelf());
}
