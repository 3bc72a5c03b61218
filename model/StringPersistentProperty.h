#pragma once

#include "model/PrefsPersistentProperty.h"

#include <string>

namespace game {

// A text saved as a text entry; an absent key reads as the default.
class StringPersistentProperty final : public PrefsPersistentProperty<std::string> {
public:
    StringPersistentProperty(engine::World& world, std::string defaultValue, std::string key);
    StringPersistentProperty(StringPersistentProperty&&) = default;

protected:
    void Write(const std::string& value) override;
    std::string Read(const std::string& defaultValue) const override;
};

}  // namespace game
