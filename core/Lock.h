#pragma once

#include <vector>

namespace game {

// A retain count keyed by who holds it: locked while any retainer is present. Retainers are
// compared by address. Not a mutex; everything runs on the main thread.
class Lock {
public:
    void Retain(const void* item);
    // Removes one retention of `item`; an item that holds none changes nothing.
    void Release(const void* item);
    bool IsLocked() const { return !_retained.empty(); }

private:
    std::vector<const void*> _retained;
};

}  // namespace game
