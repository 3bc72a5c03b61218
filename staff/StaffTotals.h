#pragma once

#include "flow/Locator.h"
#include "flow/RunTotals.h"

namespace game {

// Adds one to a count of the run's totals; without a locator nothing is counted.
inline void CountInTotals(engine::World& world, int RunTotals::*count) {
    if (RunTotals* totals = Locator::Totals(world)) ++(totals->*count);
}

}  // namespace game
