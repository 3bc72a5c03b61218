/*
 * Copies an integer between `_value` and the store entry at StoreKey(), after the base class's own
 * step.
 */
#include "model/IntDataValueSavable.h"

namespace game {

void IntDataValueSavable::Load() {
    DataValueSavable::Load();
    _value = Store().getInt(StoreKey(), 0);
}

void IntDataValueSavable::Save() {
    DataValueSavable::Save();
    Store().setInt(StoreKey(), _value);
}

}  // namespace game
