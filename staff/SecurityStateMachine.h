#pragma once

#include "core/StateMachine.h"

namespace game {

class SecurityController;

// The behaviour machine of a security guard.
class SecurityStateMachine : public StateMachine<SecurityController> {};

}  // namespace game
