#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

// One stored preference: a 32-bit int, a float or a text.
using PrefValue = std::variant<std::int32_t, float, std::string>;

// Every preference of a store by key, in key order; lookups take string views.
using PrefEntries = std::map<std::string, PrefValue, std::less<>>;

}  // namespace engine
