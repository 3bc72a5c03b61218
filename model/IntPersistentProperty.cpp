#include "model/IntPersistentProperty.h"

#include "engine/prefs/Prefs.h"

namespace game {

IntPersistentProperty::IntPersistentProperty(std::int32_t defaultValue, std::string key)
    : PrefsPersistentProperty(defaultValue, std::move(key)) {
    Init();
}

void IntPersistentProperty::Write(const std::int32_t& value) {
    engine::Prefs::current().setInt(Key(), value);
    PrefsPersistentProperty::Write(value);
}

std::int32_t IntPersistentProperty::Read(const std::int32_t& defaultValue) const {
    return engine::Prefs::current().getInt(Key(), defaultValue);
}

}  // namespace game
