#pragma once

#include "model/DataValueSavable.h"

#include <string>

namespace game {

// A saved text, empty while the store has none.
class StringDataValueSavable final : public DataValueSavable<std::string> {
public:
    using DataValueSavable::DataValueSavable;

    void Load() override;
    void Save() override;
};

}  // namespace game
