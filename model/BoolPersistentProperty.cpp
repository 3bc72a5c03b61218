#include "model/BoolPersistentProperty.h"

#include "engine/prefs/Prefs.h"

namespace game {

BoolPersistentProperty::BoolPersistentProperty(bool defaultValue, std::string key)
    : PrefsPersistentProperty(defaultValue, std::move(key)) {
    Init();
}

void BoolPersistentProperty::Write(const bool& value) {
    engine::Prefs::current().setInt(Key(), value ? 1 : 0);
    PrefsPersistentProperty::Write(value);
}

bool BoolPersistentProperty::Read(const bool& defaultValue) const {
    const std::int32_t stored = engine::Prefs::current().getInt(Key(), defaultValue ? 1 : 0);
    if (stored == 1) return true;
    if (stored == 0) return false;
    return defaultValue;
}

}  // namespace game
