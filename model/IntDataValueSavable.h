#pragma once

#include "model/DataValueSavable.h"

#include <cstdint>
#include <string>

namespace game {

// A saved 32-bit integer, 0 while the store has none.
class IntDataValueSavable final : public DataValueSavable<std::int32_t> {
public:
    using DataValueSavable::DataValueSavable;

    void Load() override;
    void Save() override;
};

}  // namespace game
