#pragma once

#include "core/Singleton.h"

namespace engine {
class FieldVisitor;
}

namespace game {

// Commits the preference store after persistent properties changed, at most once per `_saveDelay`
// seconds of game time, so that a burst of writes costs one commit. Lives in the main scene.
class PersistentPropertySaver : public Singleton<PersistentPropertySaver> {
public:
    explicit PersistentPropertySaver(float saveDelay = 5);

    void describe(engine::FieldVisitor& v) override;

    void SomeonePropertyChanged() { _isSomeoneChanged = true; }
    // Whether a change waits for its commit.
    bool IsSomeoneChanged() const { return _isSomeoneChanged; }

    void onFrame() override;

private:
    float _saveDelay;
    bool _isSomeoneChanged = false;
    float _timeLastSave = 0;
};

}  // namespace game
