#pragma once

#include "core/StateMachine.h"

namespace game {

class TutorialController;

// The tutorial's machine over its three states.
class TutorStateMachine : public StateMachine<TutorialController> {};

}  // namespace game
