#pragma once

#include "model/DataValueSavable.h"

#include <string>

namespace game {

// A saved float, 0 while the store has none.
class FloatDataValueSavable final : public DataValueSavable<float> {
public:
    using DataValueSavable::DataValueSavable;

    void Load() override;
    void Save() override;
};

}  // namespace game
