#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>

namespace engine {

// Reads one content file. Syntax errors (with line and column) and keys that appear twice in one
// object throw a ContentError that starts with `label`, the file as the player sees it.
nlohmann::json readJsonFile(const std::filesystem::path& path, const std::string& label);

// A JSON value as a data error shows it after "got": `"heavy"`, `1.5`, `[1, 2]`, `an object`.
std::string shownValue(const nlohmann::json& value);

}  // namespace engine
