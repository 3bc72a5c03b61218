/*
 * Translates a flag to and from its int entry in the preference store.
 */
#include "model/BoolPersistentProperty.h"

namespace game {

BoolPersistentProperty::BoolPersistentProperty(engine::World& world, bool defaultValue, std::string key)
    : PrefsPersistentProperty(world, defaultValue, std::move(key)) {
    // Called in this constructor's body, where virtual calls already reach this class's Read and
    // Write.
    Init();
}

void BoolPersistentProperty::Write(const bool& value) {
    Store().setInt(Key(), value ? 1 : 0);
    PrefsPersistentProperty::Write(value);
}

bool BoolPersistentProperty::Read(const bool& defaultValue) const {
    const std::int32_t stored = Store().getInt(Key(), defaultValue ? 1 : 0);
    if (stored == 1) return true;
    if (stored == 0) return false;
    return defaultValue;
}

}  // namespace game
