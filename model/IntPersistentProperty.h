#pragma once

#include "model/PrefsPersistentProperty.h"

#include <cstdint>
#include <string>

namespace game {

// A 32-bit integer saved as an int entry; an absent key reads as the default.
class IntPersistentProperty final : public PrefsPersistentProperty<std::int32_t> {
public:
    IntPersistentProperty(engine::World& world, std::int32_t defaultValue, std::string key);
    IntPersistentProperty(IntPersistentProperty&&) = default;

protected:
    void Write(const std::int32_t& value) override;
    std::int32_t Read(const std::int32_t& defaultValue) const override;
};

}  // namespace game
