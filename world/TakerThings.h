#pragma once

#include "core/StayTrigger.h"
#include "engine/content/DataCheck.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

// The pickup point (the getaway car): while the hero stands in its unloading zone it takes the top
// item of his stack, one per `_takeDelay` seconds, sends it to the drop spot and advances the level
// by one delivery. The delay counts from the last delivery only, so an empty stack restarts nothing.
class TakerThings : public engine::Component, public engine::DataCheck {
public:
    static constexpr float kDefaultTakeDelay = 1;

    void describe(engine::FieldVisitor& visitor) override;
    std::optional<engine::DataProblem> checkData() const override;
    void onCreate() override;
    void onDestroy() override;

    engine::SceneObject* DestPoint() const { return _destPoint.get(); }
    void SetTrigger(StayTrigger* trigger) { _trigger = trigger; }
    void SetDestPoint(engine::SceneObject* point) { _destPoint = point; }

private:
    void OnInteract(engine::SceneObject& obj);

    engine::Handle<StayTrigger> _trigger;
    engine::Handle<engine::SceneObject> _destPoint;
    float _takeDelay = kDefaultTakeDelay;
    float _timeLastTake = 0;
    bool _warnedCannotTake = false;
};

}  // namespace game
