#pragma once

#include "model/IntPersistentProperty.h"
#include "model/StatId.h"

#include <optional>

namespace game {

// The saved level of one stat. `Level` exists once its asset is enabled; it is kept under the
// stat's name with default 0.
struct ImprovementProgress {
    ImprovementProgress() = default;
    explicit ImprovementProgress(StatId id) : Id(id) {}

    StatId Id = StatId::Capacity;
    std::optional<IntPersistentProperty> Level;

    void describe(engine::FieldVisitor& v);
};

}  // namespace game
