#include "model/FloatDataValueSavable.h"

#include "engine/prefs/Prefs.h"

namespace game {

void FloatDataValueSavable::Load() {
    DataValueSavable::Load();
    _value = engine::Prefs::current().getFloat(StoreKey(), 0.0f);
}

void FloatDataValueSavable::Save() {
    DataValueSavable::Save();
    engine::Prefs::current().setFloat(StoreKey(), _value);
}

}  // namespace game
