#include "model/StringPersistentProperty.h"

#include "engine/prefs/Prefs.h"

namespace game {

StringPersistentProperty::StringPersistentProperty(std::string defaultValue, std::string key)
    : PrefsPersistentProperty(std::move(defaultValue), std::move(key)) {
    Init();
}

void StringPersistentProperty::Write(const std::string& value) {
    engine::Prefs::current().setString(Key(), value);
    PrefsPersistentProperty::Write(value);
}

std::string StringPersistentProperty::Read(const std::string& defaultValue) const {
    return engine::Prefs::current().getString(Key(), defaultValue);
}

}  // namespace game
