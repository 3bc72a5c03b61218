/*
 * Runs short scripts of retains and releases against a fresh Lock and checks only whether it ends
 * up locked. Together the cases show that retains are counted per item and that items are told
 * apart by address.
 */
#include "core/Lock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LockCase {
    const char* name;
    // "+x" retains item x, "-x" releases it; x is 'a', 'b', or 'c' (c holds the same value as a).
    std::vector<std::string> ops;
    bool locked;
};

class LockOps : public testing::TestWithParam<LockCase> {};

}  // namespace

TEST_P(LockOps, IsLockedAfterTheOperations) {
    int a = 1;
    int b = 2;
    int c = 1;
    // The lock is given only an address. Since a and c both hold 1, "+a", "-c" would open a lock
    // that compared values.
    auto item = [&](char name) -> const void* { return name == 'a' ? &a : name == 'b' ? &b : &c; };
    game::Lock lock;
    for (const std::string& op : GetParam().ops) {
        if (op[0] == '+') {
            lock.Retain(item(op[1]));
        } else {
            lock.Release(item(op[1]));
        }
    }
    EXPECT_EQ(lock.IsLocked(), GetParam().locked);
}

// A release without a matching retain is dropped, not saved up: "-a", "+b" ends locked, whereas a
// bare counter would go to -1 and back to 0 and read as open.
INSTANTIATE_TEST_SUITE_P(Cases, LockOps,
                         testing::Values(LockCase{"NewLockIsOpen", {}, false}, LockCase{"RetainLocks", {"+a"}, true},
                                         LockCase{"ReleaseUnlocks", {"+a", "-a"}, false},
                                         LockCase{"TwiceRetainedOnceReleasedStaysLocked", {"+a", "+a", "-a"}, true},
                                         LockCase{"TwiceRetainedTwiceReleased", {"+a", "+a", "-a", "-a"}, false},
                                         LockCase{"ReleasingAStrangerChangesNothing", {"+a", "-b"}, true},
                                         LockCase{"ReleaseOnAnOpenLockIsNotCountedAhead", {"-a", "+b"}, true},
                                         LockCase{"EqualValueIsNotTheSameItem", {"+a", "-c"}, true},
                                         LockCase{"EachRetainerReleasesItsOwn", {"+a", "+b", "-a"}, true}),
                         [](const testing::TestParamInfo<LockCase>& test) { return std::string(test.param.name); });
