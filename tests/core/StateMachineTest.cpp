/*
 * Checks the order in which the state machine calls Exit and Enter, and how it treats missing
 * input. RecordingState writes its calls to the shared Owner's log, so comparing that log with an
 * expected list proves the order. States must be bound to an owner and a machine before they are
 * entered, and Initialize must come before ChangeState.
 */
#include "core/StateMachine.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::State;
using game::StateMachine;

namespace {

// Declared ahead because RecordingState derives from State<Owner>. Enter and Exit use Owner's log,
// so their bodies come after its full definition.
struct Owner;

// Records its calls in the owner's log. Enter can hand over to another state (`nextOnEnter`).
class RecordingState : public State<Owner> {
public:
    // Leaves the state unbound; Init must follow before the machine enters it, as Enter writes
    // through Target.
    explicit RecordingState(std::string name) : _name(std::move(name)) {}
    RecordingState(std::string name, Owner* owner, Machine* machine) : State(owner, machine), _name(std::move(name)) {}

    void Enter() override;
    void Exit() override;

    State<Owner>* nextOnEnter = nullptr;
    int visits = 0;

private:
    std::string _name;
};

struct Owner {
    std::vector<std::string> log;
};

void RecordingState::Enter() {
    State::Enter();
    ++visits;
    Target->log.push_back(_name + ".Enter");
    if (nextOnEnter != nullptr) {
        // `StateMachine` is the inherited pointer here, not the class template. The nested change
        // completes before this call returns, so the line logged after it appears behind the next
        // state's entries.
        StateMachine->ChangeState(nextOnEnter);
        Target->log.push_back(_name + ".Enter.after");
    }
}

void RecordingState::Exit() {
    State::Exit();
    Target->log.push_back(_name + ".Exit");
}

// An owner with three states: A and B bound by Init, C built with its owner and machine.
class StateMachineFixture : public testing::Test {
protected:
    // `c` receives the addresses of `owner` and `machine`, which are declared before it and so
    // already constructed.
    StateMachineFixture() : c("C", &owner, &machine) {
        a.Init(&owner, &machine);
        b.Init(&owner, &machine);
    }

    using Log = std::vector<std::string>;

    Owner owner;
    StateMachine<Owner> machine;
    RecordingState a{"A"};
    RecordingState b{"B"};
    RecordingState c;
};

}  // namespace

TEST_F(StateMachineFixture, InitializeEntersWithoutExit) {
    EXPECT_EQ(machine.CurrentState(), nullptr);
    machine.Initialize(&a);
    EXPECT_EQ(machine.CurrentState(), &a);
    EXPECT_EQ(owner.log, (Log{"A.Enter"}));
}

TEST_F(StateMachineFixture, ChangeExitsThenEnters) {
    machine.Initialize(&a);
    machine.ChangeState(&c);
    EXPECT_EQ(machine.CurrentState(), &c);
    EXPECT_EQ(owner.log, (Log{"A.Enter", "A.Exit", "C.Enter"}));
}

TEST_F(StateMachineFixture, ChangeToTheCurrentStateExitsAndEntersIt) {
    machine.Initialize(&a);
    // There is no shortcut for the same state: it is left and entered again, which restarts it.
    machine.ChangeState(&a);
    EXPECT_EQ(machine.CurrentState(), &a);
    EXPECT_EQ(owner.log, (Log{"A.Enter", "A.Exit", "A.Enter"}));
}

TEST_F(StateMachineFixture, ChangeInsideEnterHandsOverAtOnce) {
    machine.Initialize(&a);
    owner.log.clear();
    b.nextOnEnter = &c;
    machine.ChangeState(&b);
    // B is exited while its own Enter is still running. C must also remain current after B's Enter
    // resumes, so the outer change may not write B back.
    EXPECT_EQ(owner.log, (Log{"A.Exit", "B.Enter", "B.Exit", "C.Enter", "B.Enter.after"}));
    EXPECT_EQ(machine.CurrentState(), &c);
}

TEST_F(StateMachineFixture, StatesKeepTheirFieldsBetweenVisits) {
    machine.Initialize(&a);
    machine.ChangeState(&b);
    machine.ChangeState(&a);
    machine.ChangeState(&b);
    machine.ChangeState(&a);
    // A is entered by Initialize and by two later changes, 3 in all; B by two changes.
    EXPECT_EQ(a.visits, 3);
    EXPECT_EQ(b.visits, 2);
}

TEST_F(StateMachineFixture, ChangeBeforeInitializeIsLoggedAndSkipped) {
    engine::log::Capture capture;
    machine.ChangeState(&a);
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_TRUE(owner.log.empty());
    EXPECT_TRUE(capture.contains(engine::log::Level::Error, "ChangeState called before Initialize"));
}

TEST_F(StateMachineFixture, MissingStatesAreLoggedAndSkipped) {
    engine::log::Capture capture;
    machine.Initialize(nullptr);
    EXPECT_EQ(machine.CurrentState(), nullptr);
    // The rejected null leaves the machine uninitialized, so a proper Initialize still works.
    machine.Initialize(&a);
    machine.ChangeState(nullptr);
    EXPECT_EQ(machine.CurrentState(), &a);
    EXPECT_EQ(owner.log, (Log{"A.Enter"}));
    // One error from Initialize(nullptr) and one from ChangeState(nullptr).
    EXPECT_EQ(capture.count(engine::log::Level::Error), 2u);
}
