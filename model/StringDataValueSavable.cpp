#include "model/StringDataValueSavable.h"

#include "engine/prefs/Prefs.h"

namespace game {

void StringDataValueSavable::Load() {
    DataValueSavable::Load();
    _value = engine::Prefs::current().getString(StoreKey(), "");
}

void StringDataValueSavable::Save() {
    DataValueSavable::Save();
    engine::Prefs::current().setString(StoreKey(), _value);
}

}  // namespace game
