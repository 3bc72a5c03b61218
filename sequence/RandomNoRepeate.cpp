/*
 * Deals random numbers from a list that shrinks with each draw and refills once empty. Init has to
 * come first: the count starts at 0, and until it is set a draw gives -1.
 */
#include "sequence/RandomNoRepeate.h"

#include "engine/math/Random.h"

#include <algorithm>

namespace game {

void RandomNoRepeate::Init(int value) {
    iteration = 0;
    count = value;
    Reset();
}

void RandomNoRepeate::Reset() {
    available.clear();
    requestNum = 0;
    for (int i = 0; i < count; ++i) available.push_back(i);
    ++iteration;
    // With count 3 and last 2, the new cycle starts as {0, 1}. A count of 1 keeps its single
    // number, or the refilled bag would be empty.
    if (count > 1 && iteration >= 2) std::erase(available, last);
}

void RandomNoRepeate::CheckAvailableIds() {
    if (available.empty()) Reset();
}

int RandomNoRepeate::GetAvailable() {
    CheckAvailableIds();
    if (available.empty()) return -1;
    return GetAvailableAtId(engine::random::range(0, static_cast<int>(available.size())));
}

int RandomNoRepeate::GetAvailableAtId(int availableId) {
    if (availableId < 0 || availableId >= count) return -1;
    CheckAvailableIds();
    if (static_cast<int>(available.size()) <= availableId) Reset();
    const int value = available[static_cast<std::size_t>(availableId)];
    available.erase(available.begin() + availableId);
    ++requestNum;
    // The number held back at the reset may come again once the cycle has drawn something else.
    if (requestNum == 1 && iteration >= 2 && count >= 2) available.push_back(last);
    // Set after the push above, which still needs the previous draw: {0, 1} less 0, plus 2, leaves
    // {1, 2}.
    last = value;
    return value;
}

}  // namespace game
