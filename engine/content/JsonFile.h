#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// The largest content file the library reads.
inline constexpr std::size_t kMaxContentFileBytes = std::size_t{64} * 1024 * 1024;

// Reads one content file: a regular file of at most kMaxContentFileBytes holding one JSON object,
// parsed within the limits of parseJsonText. Anything else throws a ContentError that starts with
// `label`, the file as the player sees it.
nlohmann::json readJsonFile(const std::filesystem::path& path, const std::string& label);

// A JSON value as a data error shows it after "got": `"heavy"`, `1.5`, `[1,2]`, `an object`, cut short
// after 40 characters.
std::string shownValue(const nlohmann::json& value);

}  // namespace engine
