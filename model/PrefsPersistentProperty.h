#pragma once

#include "engine/prefs/Prefs.h"
#include "model/PersistentProperty.h"

#include <string>
#include <utility>

namespace game {

// A persistent property stored in its world's engine::Prefs under its key. The concrete classes
// read the store in their constructors, so a property holds its saved value from the start.
template <class T>
class PrefsPersistentProperty : public PersistentProperty<T> {
public:
    const std::string& Key() const { return _key; }

protected:
    PrefsPersistentProperty(engine::World& world, T defaultValue, std::string key)
        : PersistentProperty<T>(world, std::move(defaultValue)), _key(std::move(key)) {}

    engine::PreferenceStore& Store() const { return engine::Prefs::of(this->OwningWorld()); }
    PrefsPersistentProperty(PrefsPersistentProperty&&) noexcept = default;

private:
    std::string _key;
};

}  // namespace game
