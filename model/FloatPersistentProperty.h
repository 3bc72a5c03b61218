#pragma once

#include "model/PrefsPersistentProperty.h"

#include <string>

namespace game {

// A float saved as a float entry; an absent key reads as the default.
class FloatPersistentProperty final : public PrefsPersistentProperty<float> {
public:
    FloatPersistentProperty(engine::World& world, float defaultValue, std::string key);
    FloatPersistentProperty(FloatPersistentProperty&&) = default;

protected:
    void Write(const float& value) override;
    float Read(const float& defaultValue) const override;
};

}  // namespace game
