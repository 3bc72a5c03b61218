#include "engine/input/ParseJson.h"

#include <nlohmann/json.hpp>

namespace engine::input {

namespace {

// Line and column (both from 1) of the byte before `byte`, where the parser stopped.
std::string position(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's own explanation without its "[json.exception...] parse error at ...: " preamble.
std::string explanation(const nlohmann::json::parse_error& e) {
    const std::string what = e.what();
    const std::size_t colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        error = "JSON syntax error at " + position(text, e.byte) + ": " + explanation(e);
        return std::nullopt;
    }
}

}  // namespace engine::input
