/*
 * Reads and writes a text under its store key, after the base class's own step.
 */
#include "model/StringDataValueSavable.h"

namespace game {

void StringDataValueSavable::Load() {
    DataValueSavable::Load();
    _value = Store().getString(StoreKey(), "");
}

void StringDataValueSavable::Save() {
    DataValueSavable::Save();
    Store().setString(StoreKey(), _value);
}

}  // namespace game
