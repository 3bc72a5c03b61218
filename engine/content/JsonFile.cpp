#include "engine/content/JsonFile.h"

#include "engine/content/ContentError.h"

#include <nlohmann/json.hpp>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace engine {

using nlohmann::json;

json readJsonFile(const std::filesystem::path& path, const std::string& label) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(label + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();

    // The parser keeps the last of two equal keys; a data file with both is a mistake, so refuse it.
    std::vector<std::set<std::string>> keys;
    std::string duplicate;
    auto watch = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) {
            keys.emplace_back();
        } else if (event == json::parse_event_t::object_end) {
            keys.pop_back();
        } else if (event == json::parse_event_t::key && !keys.empty() &&
                   !keys.back().insert(parsed.get<std::string>()).second && duplicate.empty()) {
            duplicate = parsed.get<std::string>();
        }
        return true;
    };
    json document;
    try {
        document = json::parse(text.str(), watch);
    } catch (const json::parse_error& failure) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> "line 3, column 5: ..."
        std::string message = failure.what();
        const std::size_t at = message.find(" at line ");
        message = at == std::string::npos ? message : message.substr(at + 4);
        throw ContentError(label + ": " + message);
    }
    if (!duplicate.empty()) throw ContentError(label + ": key \"" + duplicate + "\" appears twice in one object");
    if (!document.is_object()) throw ContentError(label + ": expected a JSON object at the top, got " + shownValue(document));
    return document;
}

std::string shownValue(const json& value) {
    if (value.is_object()) return "an object";
    if (value.is_null()) return "null";
    std::string text = value.dump();
    constexpr std::size_t kLongest = 40;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

}  // namespace engine
