#pragma once

#include <cmath>
#include <optional>
#include <type_traits>

namespace game {

// Value equality of observable properties: numbers and bools by value with two NaN counting as
// equal, texts by content.
template <class T>
bool sameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        return a == b;
    }
}

// An absent value (a text that was never set) equals nothing, not even another absent value.
template <class T>
bool sameValue(const std::optional<T>& a, const std::optional<T>& b) {
    return a.has_value() && b.has_value() && sameValue(*a, *b);
}

}  // namespace game
