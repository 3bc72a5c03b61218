#pragma once

#include "core/State.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class SalesmanController;

// A salesman runs straight away from the hero, horizontally, until the hero is farther than
// `_breakAwayDist`; then he goes back to his round.
class SalesmanStateRunAway : public State<SalesmanController> {
public:
    static constexpr const char* kName = "SalesmanStateRunAway";

    void describe(engine::FieldVisitor& visitor);

    void LogicUpdate() override;

private:
    float _breakAwayDist = 5;
};

}  // namespace game
