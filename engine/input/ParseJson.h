#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine::input {

// Parses JSON text within the limits of engine::parseJsonText; on a syntax error returns nothing and
// sets `error` to "JSON syntax error at line L, column C: <what the parser expected>", on other
// refusals (nesting too deep, a key twice) to the reason.
std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error);

}  // namespace engine::input
