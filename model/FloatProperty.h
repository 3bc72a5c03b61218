#pragma once

#include "model/ObservableProperty.h"

namespace game {

// An observable 32-bit float.
class FloatProperty : public ObservableProperty<float> {
public:
    using ObservableProperty::ObservableProperty;
};

}  // namespace game
