#pragma once

#include "core/State.h"
#include "engine/log/Log.h"

namespace game {

// Holds the current state of an owner of class T and runs Exit and Enter on a change. The owner
// drives the current state's updates; states change it themselves. A change made inside Enter
// takes over at once: the rest of that Enter runs with the new state already current.
template <class T>
class StateMachine {
public:
    // Empty until Initialize.
    State<T>* CurrentState() const { return _currentState; }

    // Makes `startingState` current and enters it; no Exit runs.
    void Initialize(State<T>* startingState) {
        if (startingState == nullptr) {
            engine::log::error("[StateMachine] Initialize was given no starting state.");
            return;
        }
        _currentState = startingState;
        _currentState->Enter();
    }

    // Exits the current state, makes `newState` current and enters it; a change to the current
    // state exits and enters it again.
    void ChangeState(State<T>* newState) {
        if (_currentState == nullptr) {
            engine::log::error("[StateMachine] ChangeState called before Initialize; the change is skipped.");
            return;
        }
        if (newState == nullptr) {
            engine::log::error("[StateMachine] ChangeState was given no state; the change is skipped.");
            return;
        }
        _currentState->Exit();
        _currentState = newState;
        _currentState->Enter();
    }

private:
    State<T>* _currentState = nullptr;
};

}  // namespace game
