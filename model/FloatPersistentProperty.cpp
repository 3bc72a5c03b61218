#include "model/FloatPersistentProperty.h"

#include "engine/prefs/Prefs.h"

namespace game {

FloatPersistentProperty::FloatPersistentProperty(float defaultValue, std::string key)
    : PrefsPersistentProperty(defaultValue, std::move(key)) {
    Init();
}

void FloatPersistentProperty::Write(const float& value) {
    engine::Prefs::current().setFloat(Key(), value);
    PrefsPersistentProperty::Write(value);
}

float FloatPersistentProperty::Read(const float& defaultValue) const {
    return engine::Prefs::current().getFloat(Key(), defaultValue);
}

}  // namespace game
