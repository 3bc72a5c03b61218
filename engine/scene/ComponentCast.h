#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

// What dynamic_cast<T*> gives for each component class, worked out once per class. The library's
// cast compares class names character by character on every miss, and the game asks objects for
// components they lack many times a frame; for one complete class the answer, and the offset of the
// T inside it, never change.
template <class T>
class ComponentCast {
public:
    static T* of(Component& component) {
        const std::uint32_t slot = component.classSlot();
        if (slot >= kSlots) return dynamic_cast<T*>(&component);
        std::int32_t known = answers_[slot].load(std::memory_order_relaxed);
        if (known == kUnknown) {
            T* cast = dynamic_cast<T*>(&component);
            known = cast ? kOffsetBase + static_cast<std::int32_t>(reinterpret_cast<char*>(cast) -
                                                                   reinterpret_cast<char*>(&component))
                         : kNotA;
            answers_[slot].store(known, std::memory_order_relaxed);
        }
        if (known == kNotA) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + (known - kOffsetBase));
    }

private:
    // Classes beyond this many fall back to the library's cast.
    static constexpr std::uint32_t kSlots = 512;
    static constexpr std::int32_t kUnknown = 0;
    static constexpr std::int32_t kNotA = 1;
    static constexpr std::int32_t kOffsetBase = 1 << 20;
    static inline std::array<std::atomic<std::int32_t>, kSlots> answers_{};
};

// dynamic_cast for components, by way of the per-class answer.
template <class T>
T* componentCast(Component* component) {
    if (!component) return nullptr;
    return ComponentCast<std::remove_const_t<T>>::of(*component);
}

template <class T>
const T* componentCast(const Component* component) {
    return componentCast<T>(const_cast<Component*>(component));
}

}  // namespace engine
