#pragma once

#include "core/State.h"
#include "engine/scene/Handle.h"
#include "world/Thing.h"

namespace game {

class TutorialController;

// Second step: take the one good the tutorial names.
class TutorStateTakeItem : public State<TutorialController> {
public:
    void describe(engine::FieldVisitor& visitor);
    void Enter() override;
    void LogicUpdate() override;

private:
    engine::Handle<Thing> _thing;
};

}  // namespace game
