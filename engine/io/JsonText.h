#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Nesting deeper than this is refused, so no hostile file can exhaust the stack of the code that
// walks a document.
inline constexpr int kJsonMaxDepth = 256;

// Parses JSON text in time linear in its size. Refused, with nothing returned and `problem` set
// ("line 3, column 14: ..."): syntax errors, numbers beyond the range of a double ("1e400"), a key
// twice in one object and nesting deeper than kJsonMaxDepth. Where the place in the document is
// known, the problem names it (`at "events[2].x"`).
std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& problem);

// A JSON value as an error message quotes it, as compact JSON with objects shown as "an object", cut
// after `longest` characters ("[1,2,...").
std::string jsonExcerpt(const nlohmann::json& value, std::size_t longest = 40);

}  // namespace engine
