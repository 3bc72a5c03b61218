/*
 * Keeps one entry per Retain, so an item retained twice must be released twice before it stops
 * locking.
 */
#include "core/Lock.h"

#include <algorithm>

namespace game {

void Lock::Retain(const void* item) { _retained.push_back(item); }

void Lock::Release(const void* item) {
    auto found = std::find(_retained.begin(), _retained.end(), item);
    if (found != _retained.end()) {
        _retained.erase(found);
    }
}

}  // namespace game
