/*
 * Keeps a text property in the store under its key, writing the store first and then the base
 * class.
 */
#include "model/StringPersistentProperty.h"

namespace game {

StringPersistentProperty::StringPersistentProperty(engine::World& world, std::string defaultValue, std::string key)
    : PrefsPersistentProperty(world, std::move(defaultValue), std::move(key)) {
    // Called here because virtual calls from the base constructor would not reach this class's
    // Read and Write.
    Init();
}

void StringPersistentProperty::Write(const std::string& value) {
    Store().setString(Key(), value);
    PrefsPersistentProperty::Write(value);
}

std::string StringPersistentProperty::Read(const std::string& defaultValue) const {
    return Store().getString(Key(), defaultValue);
}

}  // namespace game
