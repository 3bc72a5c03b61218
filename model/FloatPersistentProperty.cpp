/*
 * Reads and writes a float property through the preference store under its key.
 */
#include "model/FloatPersistentProperty.h"

namespace game {

FloatPersistentProperty::FloatPersistentProperty(engine::World& world, float defaultValue, std::string key)
    : PrefsPersistentProperty(world, defaultValue, std::move(key)) {
    // Init() calls the virtual Read(), which reaches this class's override here but could not from
    // a base constructor.
    Init();
}

void FloatPersistentProperty::Write(const float& value) {
    Store().setFloat(Key(), value);
    PrefsPersistentProperty::Write(value);
}

float FloatPersistentProperty::Read(const float& defaultValue) const { return Store().getFloat(Key(), defaultValue); }

}  // namespace game
