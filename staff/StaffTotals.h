#pragma once

#include "flow/Locator.h"
#include "flow/RunTotals.h"

namespace game {

// Adds one to a count of the run's totals; without a locator nothing is counted.
inline void CountInTotals(int RunTotals::*count) {
    if (RunTotals* totals = Locator::Totals()) ++(totals->*count);
}

}  // namespace game
