#pragma once

#include "core/PoolItem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace game {

// Returns its pooled object to the pool `_delay` seconds after each use: the timer starts whenever
// the object is enabled (a copy made or reused) and again on every OnRestart of its PoolItem.
class ReleaseAfterDelay : public engine::Component {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void onEnable() override;
    void onDestroy() override;

    // Cancels the running timer and starts a new one from zero.
    void RestartObject();

    float Delay() const { return _delay; }
    void SetDelay(float delay) { _delay = delay; }

private:
    engine::Routine ReleaseLater();

    float _delay = 3;
    engine::RoutineHandle _routine;
    engine::Handle<PoolItem> _poolItem;
};

}  // namespace game
