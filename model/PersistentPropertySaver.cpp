#include "model/PersistentPropertySaver.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace game {

PersistentPropertySaver::PersistentPropertySaver(float saveDelay) : _saveDelay(saveDelay) {}

void PersistentPropertySaver::describe(engine::FieldVisitor& v) {
    Singleton::describe(v);
    engine::describeField(v, "_saveDelay", _saveDelay);
}

void PersistentPropertySaver::onFrame() {
    if (!_isSomeoneChanged) return;
    const float now = engine::Time::now();
    if (now < _timeLastSave + _saveDelay) return;
    // A failed commit is logged by the store, which keeps the entries and writes them all next time.
    engine::Prefs::of(world()).commit();
    _isSomeoneChanged = false;
    _timeLastSave = now;
}

}  // namespace game
