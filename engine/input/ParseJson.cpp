/*
 * Wraps parseJsonText() and rewords its failures: a problem that starts with "line " gains the
 * syntax error prefix, others pass unchanged.
 */
#include "engine/input/ParseJson.h"

#include "engine/io/JsonText.h"

#include <nlohmann/json.hpp>

namespace engine::input {

std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error) {
    std::string problem;
    std::optional<nlohmann::json> document = parseJsonText(text, problem);
    if (!document) error = problem.starts_with("line ") ? "JSON syntax error at " + problem : problem;
    return document;
}

}  // namespace engine::input
