/*
 * Adds up the work of single steps and turns the totals into averages when the run ends. The sums
 * are doubles, so the division keeps fractions: 7 contacts over 2 steps report 3.5.
 */
#pragma once

#include "bench/plain/StepWork.h"

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// The work of many steps added up, reported as per-step counters under a prefix ("game_", "plain_").
struct WorkSum {
    void add(const StepWork& work) {
        bodies += work.bodies;
        constraints += work.constraints;
        rows += work.solverRows;
        pairs += work.pairs;
        contacts += work.contactPoints;
        rowPasses += work.rowPasses;
    }
    // `steps` must not be zero. Two sums can report to one state only under different prefixes,
    // since an equal counter name overwrites the earlier value.
    void report(benchmark::State& state, const std::string& prefix, double steps) const {
        state.counters[prefix + "bodies"] = bodies / steps;
        state.counters[prefix + "constraints"] = constraints / steps;
        state.counters[prefix + "solver_rows"] = rows / steps;
        state.counters[prefix + "pairs"] = pairs / steps;
        state.counters[prefix + "contact_points"] = contacts / steps;
        state.counters[prefix + "row_passes"] = rowPasses / steps;
    }
    double bodies = 0;
    double constraints = 0;
    double rows = 0;
    double pairs = 0;
    double contacts = 0;
    double rowPasses = 0;
};

}  // namespace bench
