#pragma once

#include "core/IDisposable.h"
#include "core/State.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "world/Rack.h"

namespace game {

class TutorialController;

// First step: break the rack. When play starts the camera shows the rack while input is frozen.
class TutorStateDestroyRack : public State<TutorialController> {
public:
    static constexpr float kDefaultTimeShowRack = 1;

    void describe(engine::FieldVisitor& visitor);
    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;

private:
    void OnStartGameProcess();

    engine::Handle<Rack> _rack;
    engine::Handle<engine::SceneObject> _cameraShowRackPos;
    float _timeShowRack = kDefaultTimeShowRack;
    DisposablePtr _startSubscription;
};

}  // namespace game
