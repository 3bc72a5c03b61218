/*
 * Covers the handler list behind Event: call order, how a handler is matched for removal, and what
 * happens when the list changes, a handler throws or the event goes away during a raise. Handlers
 * append letters to a log or bump a counter, so each expected string is a trace of the calls. A
 * table of add and remove operations drives the ordering cases, and the tests after it take one
 * lifetime or failure rule each.
 */
#include "core/Event.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using game::DisposablePtr;
using game::Event;
using game::Handler;

namespace {

// Writes its letter into a shared log; Hit and Shout are two operations on the same object.
struct Recorder {
    // Not owned; it points at a string in the running test, which must outlive every call.
    std::string* log;
    char letter;
    void Hit() { *log += letter; }
    void Shout() { *log += static_cast<char>(std::toupper(letter)); }
    void HitWith(int) { Hit(); }
};

// A plain function cannot capture a log, so it reaches the current test's string through this
// pointer, which must be set before the event is raised.
std::string* freeFunctionLog = nullptr;
void FreeFunction() { *freeFunctionLog += 'f'; }

struct Op {
    bool add;
    // 'a', 'b': Hit on two recorders; 'A': Shout on the first; 'f': a free function.
    char who;
};

struct ListCase {
    const char* name;
    std::vector<Op> ops;
    const char* calls;
};

class EventList : public testing::TestWithParam<ListCase> {};

}  // namespace

// Every operation builds a fresh handler, so removal must find handlers by what they call.
TEST_P(EventList, AddAndRemoveGiveTheCallOrder) {
    std::string log;
    freeFunctionLog = &log;
    Recorder first{&log, 'a'};
    Recorder second{&log, 'b'};
    auto make = [&](char who) -> Handler<> {
        switch (who) {
            case 'a': return {&first, &Recorder::Hit};
            case 'b': return {&second, &Recorder::Hit};
            case 'A': return {&first, &Recorder::Shout};
            // Every letter other than the three above selects the free function, so a mistyped
            // case would log 'f' instead of failing here.
            default: return &FreeFunction;
        }
    };
    Event<> event;
    for (const Op& op : GetParam().ops) {
        if (op.add) {
            event.Add(make(op.who));
        } else {
            event.Remove(make(op.who));
        }
    }
    event.Invoke();
    EXPECT_EQ(log, GetParam().calls);
}

constexpr bool kAdd = true;
constexpr bool kRemove = false;

// Removal searches from the end: a, b, a with one 'a' removed leaves "ab", where removing the
// first match would leave "ba". Likewise f, a, f without its last 'f' gives "fa". Removing a
// handler that is not in the list changes nothing, and no debt is carried over to later adds.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventList,
    testing::Values(ListCase{"Empty", {}, ""}, ListCase{"AddedOrder", {{kAdd, 'a'}, {kAdd, 'b'}}, "ab"},
                    ListCase{"TwiceCalledTwice", {{kAdd, 'a'}, {kAdd, 'a'}}, "aa"},
                    ListCase{
                        "RemoveTakesLastOccurrence", {{kAdd, 'a'}, {kAdd, 'b'}, {kAdd, 'a'}, {kRemove, 'a'}}, "ab"},
                    ListCase{"RemoveOneOfTwo", {{kAdd, 'a'}, {kAdd, 'a'}, {kRemove, 'a'}}, "a"},
                    ListCase{"RemoveAbsentDoesNothing", {{kAdd, 'a'}, {kRemove, 'b'}}, "a"},
                    ListCase{"RemoveMoreThanAdded", {{kAdd, 'a'}, {kRemove, 'a'}, {kRemove, 'a'}, {kAdd, 'b'}}, "b"},
                    ListCase{"OtherMethodSameObjectIsOtherHandler", {{kAdd, 'a'}, {kAdd, 'A'}, {kRemove, 'A'}}, "a"},
                    ListCase{"SameObjectOtherMethodNotRemoved", {{kAdd, 'A'}, {kRemove, 'a'}}, "A"},
                    ListCase{"FreeFunctionByValue", {{kAdd, 'f'}, {kAdd, 'a'}, {kAdd, 'f'}, {kRemove, 'f'}}, "fa"}),
    [](const testing::TestParamInfo<ListCase>& test) { return std::string(test.param.name); });

TEST(Event, LambdaHandlerIsEqualOnlyToItsCopies) {
    int calls = 0;
    auto lambda = [&calls] { ++calls; };
    // The conversion gives this handler its identity, and copies keep it. That is why
    // Remove(handler) below finds the copy held by the event, while a second conversion of the
    // same lambda does not match.
    const Handler<> handler = lambda;
    Event<> event;
    event.Add(handler);
    event.Remove(lambda);  // a new handler from the same lambda has its own identity
    event.Invoke();
    EXPECT_EQ(calls, 1);
    event.Remove(handler);
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(Event, PassesArgumentsAndReferences) {
    Event<int, std::string&> event;
    std::vector<int> seen;
    // The string parameter is a reference all the way through Invoke, so the '!' lands in the
    // caller's variable and not in a copy.
    event.Add([&](int value, std::string& text) {
        seen.push_back(value);
        text += "!";
    });
    std::string text = "hey";
    event.Invoke(7, text);
    EXPECT_EQ(seen, std::vector<int>{7});
    EXPECT_EQ(text, "hey!");
}

TEST(Event, DisposingOneOfTwoSubscriptionsLeavesOne) {
    int calls = 0;
    const Handler<> handler = [&calls] { ++calls; };
    Event<> event;
    DisposablePtr first = event.Subscribe(handler);
    DisposablePtr second = event.Subscribe(handler);
    event.Invoke();
    EXPECT_EQ(calls, 2);
    first->Dispose();
    first->Dispose();  // spent: must not take out the second subscription
    event.Invoke();
    EXPECT_EQ(calls, 3);
    second->Dispose();
    event.Invoke();
    EXPECT_EQ(calls, 3);
}

TEST(Event, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    std::string log;
    Event<> event;
    // Declared ahead of Subscribe so that the handler can reach its own subscription by reference
    // once the raise runs.
    DisposablePtr self;
    const Handler<> late = [&log] { log += 'L'; };
    const Handler<> victim = [&log] { log += 'v'; };
    self = event.Subscribe([&] {
        log += 's';
        self->Dispose();
        event.Add(late);
        event.Remove(victim);
    });
    event.Add(victim);
    event.Invoke();
    // The victim still runs although it was removed before its turn, and the late handler waits.
    // By the next raise both the subscriber and the victim are gone, which leaves only "L".
    EXPECT_EQ(log, "sv");
    log.clear();
    event.Invoke();
    EXPECT_EQ(log, "L");
}

TEST(Event, ThrowingHandlerEndsTheRaiseAndKeepsTheList) {
    std::string log;
    bool fail = true;
    Event<> event;
    event.Add([&] { log += 'a'; });
    event.Add([&] {
        if (fail) {
            throw std::runtime_error("handler failed");
        }
        log += 'b';
    });
    event.Add([&] { log += 'c'; });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    EXPECT_EQ(log, "a");
    fail = false;
    event.Invoke();
    // The first raise stopped at the throwing handler and left "a"; the second runs all three and
    // appends "abc".
    EXPECT_EQ(log, "aabc");
}

// The subscription holds the list weakly: once the event is gone, disposing touches no list (ASan
// reports a dangling one) and still lets go of the handler it kept for the removal.
TEST(Event, DisposingAfterTheEventIsGoneOnlyReleasesTheHandler) {
    auto captured = std::make_shared<int>(0);
    auto event = std::make_unique<Event<>>();
    DisposablePtr subscription = event->Subscribe([captured] { ++*captured; });
    // Drops the event's handler list, so the capture is now kept alive by the subscription alone,
    // next to the local pointer: a use count of 2.
    event.reset();
    EXPECT_EQ(captured.use_count(), 2) << "the subscription keeps its handler until disposed";
    EXPECT_NO_THROW(subscription->Dispose());
    EXPECT_EQ(captured.use_count(), 1);
    EXPECT_EQ(*captured, 0);
}

TEST(Event, EventDestroyedByItsOwnHandlerFinishesTheRaise) {
    std::string log;
    auto event = std::make_unique<Event<>>();
    event->Add([&] {
        log += 'a';
        // Destroys the event while its Invoke is still on the stack. The second handler must run
        // all the same, so the raise cannot depend on the event object to keep its list alive.
        event.reset();
    });
    event->Add([&] { log += 'b'; });
    event->Invoke();
    EXPECT_EQ(log, "ab");
}

TEST(Event, MovedEventKeepsHandlersAndSubscriptions) {
    int calls = 0;
    Event<> original;
    DisposablePtr subscription = original.Subscribe([&calls] { ++calls; });
    // The subscription was made on the original, yet disposing it must remove the handler from the
    // moved event: its link follows the list, not the Event object.
    Event<> moved = std::move(original);
    moved.Invoke();
    EXPECT_EQ(calls, 1);
    subscription->Dispose();
    moved.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(Event, RaisingDoesNotAllocate) {
    std::string log;
    // Reserved up front so that the four appended letters cannot grow the string and be counted as
    // allocations of the raise. The handlers are added before the count is taken for the same
    // reason.
    log.reserve(16);
    Recorder recorder{&log, 'a'};
    Event<int> event;
    event.Add([&log](int) { log += 'x'; });
    event.Add({&recorder, &Recorder::HitWith});
    const auto before = allocation_counter::count();
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(allocation_counter::count() - before, 0u);
    EXPECT_EQ(log, "xaxa");
}

TEST(Event, HandlerRefusesNullTargets) {
    Recorder* nobody = nullptr;
    void (*noFunction)() = nullptr;
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_THROW((Handler<>{nobody, &Recorder::Hit}), std::invalid_argument);
    EXPECT_THROW((Handler<>{noFunction}), std::invalid_argument);
    EXPECT_THROW((Handler<>{std::function<void()>{}}), std::invalid_argument);
}
