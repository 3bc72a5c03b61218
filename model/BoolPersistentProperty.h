#pragma once

#include "model/PrefsPersistentProperty.h"

#include <string>

namespace game {

// A flag saved as an int entry, 1 for true and 0 for false; any other int reads as the default.
class BoolPersistentProperty final : public PrefsPersistentProperty<bool> {
public:
    BoolPersistentProperty(engine::World& world, bool defaultValue, std::string key);
    BoolPersistentProperty(BoolPersistentProperty&&) = default;

protected:
    void Write(const bool& value) override;
    bool Read(const bool& defaultValue) const override;
};

}  // namespace game
