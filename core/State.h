#pragma once

namespace game {

template <class T>
class StateMachine;

// One phase of an owner's behaviour, run by a StateMachine<T>. A state object is made once per
// owner and entered again on every visit, so its fields keep their values between visits; what must
// start fresh is reset in Enter. Overrides call the base operation first.
// Inside a state the member `StateMachine` hides the class template; subclasses name the type
// `Machine`.
template <class T>
class State {
public:
    using Machine = game::StateMachine<T>;

    virtual ~State() = default;

    // Binds the state to its owner and machine, as the constructor with both does.
    virtual void Init(T* target, Machine* stateMachine) {
        Target = target;
        StateMachine = stateMachine;
    }
    virtual void Enter() {}
    virtual void HandleInput() {}
    virtual void LogicUpdate() {}
    virtual void PhysicsUpdate() {}
    virtual void Exit() {}

protected:
    State() = default;
    State(T* target, Machine* stateMachine) : StateMachine(stateMachine), Target(target) {}

    Machine* StateMachine = nullptr;
    T* Target = nullptr;
};

}  // namespace game
