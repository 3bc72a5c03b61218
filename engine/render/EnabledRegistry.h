#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The enabled components of one class, in the order they were enabled. A component adds itself in
// onEnable and removes itself in onDisable, which the World always calls before destruction, so the
// list never holds a dead pointer.
template <class T>
class EnabledRegistry {
public:
    void add(T* component) { items_.push_back(component); }
    void remove(T* component) { std::erase(items_, component); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace engine
