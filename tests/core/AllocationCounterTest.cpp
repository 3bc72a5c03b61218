#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

// The library's merges and stable sorts take their spare buffer through the nothrow forms of new:
// the counter sees them, and the sanitizer build pairs them with the counter's delete.
TEST(AllocationCounter, CountsTheNothrowFormsAndPairsThemWithItsDelete) {
    const auto before = allocation_counter::count();
    int* one = new (std::nothrow) int(7);
    int* many = new (std::nothrow) int[4];
    EXPECT_EQ(allocation_counter::count() - before, 2u);
    delete one;
    delete[] many;

    std::vector<std::string> words{"delta", "alpha", "charlie", "bravo", "echo", "alpha"};
    const auto beforeSort = allocation_counter::count();
    std::stable_sort(words.begin(), words.end());
    EXPECT_GT(allocation_counter::count(), beforeSort) << "the sort's spare buffer is counted";
    EXPECT_EQ(words, (std::vector<std::string>{"alpha", "alpha", "bravo", "charlie", "delta", "echo"}));
}
