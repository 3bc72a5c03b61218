#pragma once

#include "model/ObservableProperty.h"

namespace game {

// An observable flag.
class BoolProperty : public ObservableProperty<bool> {
public:
    using ObservableProperty::ObservableProperty;
};

}  // namespace game
