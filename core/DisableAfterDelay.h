#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace game {

// Deactivates its scene object `_disableDelay` seconds after each activation; deactivating the
// object earlier ends the timer with it.
class DisableAfterDelay : public engine::Component {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void onEnable() override;

    float DisableDelay() const { return _disableDelay; }
    void SetDisableDelay(float delay) { _disableDelay = delay; }

private:
    engine::Routine DisableLater();

    float _disableDelay = 2;
    engine::RoutineHandle _disableRoutine;
};

}  // namespace game
