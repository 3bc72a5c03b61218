#pragma once

#include "model/PersistentProperty.h"

#include <string>
#include <utility>

namespace game {

// A persistent property stored in engine::Prefs::current() under its key. The concrete classes
// read the store in their constructors, so a property holds its saved value from the start.
template <class T>
class PrefsPersistentProperty : public PersistentProperty<T> {
public:
    const std::string& Key() const { return _key; }

protected:
    PrefsPersistentProperty(T defaultValue, std::string key)
        : PersistentProperty<T>(std::move(defaultValue)), _key(std::move(key)) {}
    PrefsPersistentProperty(PrefsPersistentProperty&&) = default;

private:
    std::string _key;
};

}  // namespace game
