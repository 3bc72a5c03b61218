/*
 * Reads and writes an integer property through the preference store under its key.
 */
#include "model/IntPersistentProperty.h"

namespace game {

IntPersistentProperty::IntPersistentProperty(engine::World& world, std::int32_t defaultValue, std::string key)
    : PrefsPersistentProperty(world, defaultValue, std::move(key)) {
    // Must run here, not in a base constructor, where the virtual Read() would not yet reach this
    // class's override.
    Init();
}

void IntPersistentProperty::Write(const std::int32_t& value) {
    Store().setInt(Key(), value);
    PrefsPersistentProperty::Write(value);
}

std::int32_t IntPersistentProperty::Read(const std::int32_t& defaultValue) const {
    return Store().getInt(Key(), defaultValue);
}

}  // namespace game
