/*
 * Turns a file on disk into one JSON object by reading, parsing and checking the top level in
 * turn, with a failure at any step thrown as a ContentError.
 */
#include "engine/content/JsonFile.h"

#include "engine/content/ContentError.h"
#include "engine/io/JsonText.h"
#include "engine/io/RegularFile.h"

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

json readJsonFile(const std::filesystem::path& path, const std::string& label) {
    std::string problem;
    const std::optional<std::string> text = readRegularFile(path, kMaxContentFileBytes, problem);
    if (!text) throw ContentError(label + ": " + problem);
    std::optional<json> document = parseJsonText(*text, problem);
    if (!document) throw ContentError(label + ": " + problem);
    if (!document->is_object())
        throw ContentError(label + ": expected a JSON object at the top, got " + shownValue(*document));
    // Moved out of the optional, since copying a large document would duplicate its whole tree.
    return std::move(*document);
}

std::string shownValue(const json& value) { return jsonExcerpt(value); }

}  // namespace engine
