#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Component;

// Components that receive one hook, sorted by execution order and creation serial. Additions wait
// in a pending buffer until the next flush, so a list never changes under an iteration; removal
// only clears the entry.
class UpdateList {
public:
    struct Entry {
        std::uint64_t order;
        Component* component;
    };

    void add(Component* component, std::uint64_t order);
    void remove(Component* component, std::uint64_t order);
    // Merges pending additions and drops cleared entries.
    void flush();

    std::size_t size() const { return entries_.size(); }
    Component* at(std::size_t index) const { return entries_[index].component; }

private:
    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    bool hasHoles_ = false;
};

}  // namespace engine
