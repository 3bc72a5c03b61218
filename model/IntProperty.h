#pragma once

#include "model/ObservableProperty.h"

#include <cstdint>

namespace game {

// An observable 32-bit signed integer.
class IntProperty : public ObservableProperty<std::int32_t> {
public:
    using ObservableProperty::ObservableProperty;
};

}  // namespace game
