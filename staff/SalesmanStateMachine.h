#pragma once

#include "core/StateMachine.h"

namespace game {

class SalesmanController;

// The behaviour machine of a salesman.
class SalesmanStateMachine : public StateMachine<SalesmanController> {};

}  // namespace game
