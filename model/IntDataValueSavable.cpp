#include "model/IntDataValueSavable.h"

#include "engine/prefs/Prefs.h"

namespace game {

void IntDataValueSavable::Load() {
    DataValueSavable::Load();
    _value = engine::Prefs::current().getInt(StoreKey(), 0);
}

void IntDataValueSavable::Save() {
    DataValueSavable::Save();
    engine::Prefs::current().setInt(StoreKey(), _value);
}

}  // namespace game
