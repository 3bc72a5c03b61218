/*
 * Checks when an observable property calls its handlers and what it passes them: the new value
 * first, then the old one. Tables of start and written values pin down what counts as a change for
 * floats and for optional texts. The remaining tests cover what a handler sees during the call,
 * the end of a subscription and the immediate first call of SubscribeAndInvoke.
 */
#include "model/FloatProperty.h"
#include "model/IntProperty.h"
#include "model/ObservableProperty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace game;

namespace {

template <class T>
using Changes = std::vector<std::pair<T, T>>;

// The handler keeps a reference to the list, so the list must outlive the subscription.
template <class T>
DisposablePtr record(ObservableProperty<T>& property, Changes<T>& changes) {
    return property.Subscribe([&changes](T& now, T& old) { changes.emplace_back(now, old); });
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

TEST(ObservableProperty, FloatWritesRaiseOnlyForADifferentValue) {
    struct Case {
        const char* name;
        float start;
        float written;
        bool raises;
    };
    // Plain comparison would not give these results for NaN, which is unequal even to itself, yet
    // writing NaN over NaN must stay silent. Negative zero equals zero, so that write is silent
    // too.
    const Case cases[] = {
        {"same value", 2.5f, 2.5f, false},     {"other value", 2.5f, 3.0f, true},
        {"NaN over NaN", kNaN, kNaN, false},   {"NaN over a number", 1.0f, kNaN, true},
        {"number over NaN", kNaN, 1.0f, true}, {"negative zero over zero", 0.0f, -0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloatProperty property(c.start);
        Changes<float> changes;
        DisposablePtr subscription = record<float>(property, changes);
        property.SetValue(c.written);
        // Asserted rather than expected, because the entry read below exists only if the count is
        // right.
        ASSERT_EQ(changes.size(), c.raises ? 1u : 0u);
        if (c.raises) {
            // Uses sameValue because an ordinary equality check would fail in the NaN cases.
            EXPECT_TRUE(sameValue(changes[0].first, c.written));
            EXPECT_TRUE(sameValue(changes[0].second, c.start));
        }
    }
}

TEST(ObservableProperty, TextWritesCompareContentAndAnAbsentTextEqualsNothing) {
    using Text = std::optional<std::string>;
    struct Case {
        const char* name;
        Text start;
        Text written;
        bool raises;
    };
    // Two absent texts count as different here, although two empty std::optional values compare
    // equal, so writing absent over absent still raises.
    const Case cases[] = {
        {"same content", "gold", std::string("gold"), false},
        {"other content", "gold", "silver", true},
        {"empty over absent", std::nullopt, "", true},
        {"absent over empty", "", std::nullopt, true},
        {"absent over absent", std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObservableProperty<Text> property(c.start);
        Changes<Text> changes;
        DisposablePtr subscription = record<Text>(property, changes);
        property.SetValue(c.written);
        ASSERT_EQ(changes.size(), c.raises ? 1u : 0u);
        if (c.raises) {
            EXPECT_EQ(changes[0].first, c.written);
            EXPECT_EQ(changes[0].second, c.start);
        }
    }
}

TEST(ObservableProperty, HandlersSeeTheNewValueAndDisposingEndsTheSubscription) {
    IntProperty property(1);
    std::vector<int> seen;
    // Reads the property instead of the argument, which shows that the new value is in place
    // before handlers run.
    DisposablePtr subscription = property.Subscribe([&](int&, int&) { seen.push_back(property.Value()); });
    property.SetValue(2);
    subscription->Dispose();
    property.SetValue(3);
    EXPECT_EQ(seen, std::vector<int>{2});
}

TEST(ObservableProperty, SubscribeAndInvokeCallsOnceWithTheCurrentValueThenOnChanges) {
    IntProperty property(7);
    Changes<int> changes;
    DisposablePtr subscription =
        property.SubscribeAndInvoke([&](int& now, int& old) { changes.emplace_back(now, old); });
    // The immediate call has no earlier value to report, so it passes 7 as both new and old.
    EXPECT_EQ(changes, (Changes<int>{{7, 7}}));
    property.SetValue(9);
    EXPECT_EQ(changes, (Changes<int>{{7, 7}, {9, 7}}));
}
