/*
 * Keeps components sorted by order while hooks add and remove them during a pass. New entries wait
 * aside and removed ones become null holes; flush() applies both between passes, so indexes stay
 * valid within one.
 */
#include "engine/scene/UpdateList.h"

#include <algorithm>

namespace engine {

namespace {
bool byOrder(const UpdateList::Entry& a, const UpdateList::Entry& b) { return a.order < b.order; }
}  // namespace

void UpdateList::add(Component* component, std::uint64_t order) { pending_.push_back({order, component}); }

void UpdateList::remove(Component* component, std::uint64_t order) {
    auto pending =
        std::find_if(pending_.begin(), pending_.end(), [&](const Entry& e) { return e.component == component; });
    if (pending != pending_.end()) {
        pending_.erase(pending);
        return;
    }
    // The binary search relies on the order being the one given to add(); the pointer then picks
    // among equal orders.
    const Entry key{order, nullptr};
    auto [first, last] = std::equal_range(entries_.begin(), entries_.end(), key, byOrder);
    for (auto it = first; it != last; ++it) {
        if (it->component == component) {
            it->component = nullptr;
            hasHoles_ = true;
        }
    }
}

void UpdateList::flush() {
    if (hasHoles_) {
        std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
        hasHoles_ = false;
    }
    if (pending_.empty()) return;
    const std::size_t oldSize = entries_.size();
    entries_.insert(entries_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    // Only the new tail is sorted; the merge relies on the old part being sorted already.
    std::sort(entries_.begin() + static_cast<std::ptrdiff_t>(oldSize), entries_.end(), byOrder);
    std::inplace_merge(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(oldSize), entries_.end(),
                       byOrder);
}

}  // namespace engine
