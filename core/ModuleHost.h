#pragma once

#include "core/Module.h"
#include "core/StateMachine.h"

#include <span>

namespace game {

// Runs a controller's modules in their fixed order and then the current state of its machine, as the
// host calls arrive: Init and DestroyModule reach every module, the frame and step updates only the
// modules still bound, and the state runs after them (its logic each frame, its physics each step).
template <class T>
class ModuleHost {
public:
    using Modules = std::span<Module<T>* const>;

    static void Init(Modules modules, T* target) {
        for (Module<T>* module : modules) module->Init(target);
    }

    static void Frame(Modules modules, const StateMachine<T>& machine) {
        for (Module<T>* module : modules) {
            if (module->IsBound()) module->FrameUpdate();
        }
        if (State<T>* state = machine.CurrentState()) state->LogicUpdate();
    }

    static void Step(Modules modules, const StateMachine<T>& machine) {
        for (Module<T>* module : modules) {
            if (module->IsBound()) module->StepUpdate();
        }
        if (State<T>* state = machine.CurrentState()) state->PhysicsUpdate();
    }

    static void Destroy(Modules modules) {
        for (Module<T>* module : modules) module->DestroyModule();
    }
};

}  // namespace game
