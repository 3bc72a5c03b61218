/*
 * Copies a float between `_value` and the store entry at StoreKey(), after the base class's own
 * step.
 */
#include "model/FloatDataValueSavable.h"

namespace game {

void FloatDataValueSavable::Load() {
    DataValueSavable::Load();
    _value = Store().getFloat(StoreKey(), 0.0f);
}

void FloatDataValueSavable::Save() {
    DataValueSavable::Save();
    Store().setFloat(StoreKey(), _value);
}

}  // namespace game
