/*
 * Turns the JSON text of an input script into a checked list of timed events, or into one message
 * that says what is wrong and where. load() fetches the file and hands its text to parse(), which
 * parses the JSON, checks the outer shape and then runs readEntry() on each entry in order. The
 * small readers below it each check one member and write it through an out parameter. The first
 * fault ends the whole parse, so a caller gets a complete script or none.
 */
#include "engine/input/InputScript.h"

#include "engine/input/ParseJson.h"
#include "engine/io/JsonText.h"
#include "engine/io/RegularFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine::input {

namespace {

using nlohmann::json;

// Each reader returns what is wrong with the entry, or nothing when it is fine.
using Fault = std::optional<std::string>;

// Every number of a script must fit a float: times and coordinates both end up as floats.
Fault readNumber(const json& entry, const char* key, double& out) {
    if (!entry.contains(key)) return std::string("missing \"") + key + "\"";
    if (!entry[key].is_number()) return std::string("\"") + key + "\" is not a number: " + jsonExcerpt(entry[key]);
    out = entry[key];
    // A double can be finite and still too large: 1e39 passes isfinite() but exceeds the largest
    // float, about 3.4e38. Refusing it here keeps the casts to float in readPosition() within
    // range.
    if (!std::isfinite(out) || std::abs(out) > std::numeric_limits<float>::max()) {
        return std::string("\"") + key + "\" is beyond the range of a float: " + jsonExcerpt(entry[key]);
    }
    return std::nullopt;
}

// Equal times pass, since only a smaller one is refused: after 0.5, another 0.5 is accepted and
// 0.4 is a fault.
Fault readTime(const json& entry, double previousTime, double& out) {
    if (Fault fault = readNumber(entry, "t", out)) return fault;
    if (out < 0) return "\"t\" is negative: " + jsonExcerpt(entry["t"]);
    if (out < previousTime) {
        return "\"t\" goes back in time: " + jsonExcerpt(entry["t"]) + " comes after " + json(previousTime).dump();
    }
    return std::nullopt;
}

Fault readType(const json& entry, InputEventType& out) {
    if (!entry.contains("type")) return "missing \"type\"";
    const json& type = entry["type"];
    const std::pair<const char*, InputEventType> names[] = {{"press", InputEventType::Press},
                                                            {"move", InputEventType::Move},
                                                            {"release", InputEventType::Release},
                                                            {"key_down", InputEventType::KeyDown},
                                                            {"key_up", InputEventType::KeyUp}};
    for (const auto& [name, value] : names) {
        // A type that is not a string, such as 3, equals none of the names and so ends in the same
        // message as an unknown word.
        if (type == name) {
            out = value;
            return std::nullopt;
        }
    }
    return "unknown \"type\" " + jsonExcerpt(type) + " (expected press, move, release, key_down or key_up)";
}

Fault readPosition(const json& entry, Vec2& out) {
    double x = 0;
    double y = 0;
    if (Fault fault = readNumber(entry, "x", x)) return fault;
    if (Fault fault = readNumber(entry, "y", y)) return fault;
    // Written only once both coordinates have been read, so a fault in "y" leaves the position
    // untouched.
    out = {static_cast<float>(x), static_cast<float>(y)};
    return std::nullopt;
}

Fault readKey(const json& entry, Key& out) {
    if (!entry.contains("key")) return "missing \"key\"";
    const json& name = entry["key"];
    // The string check comes first because get<std::string>() throws on any other JSON type.
    const std::optional<Key> key = name.is_string() ? keyFromName(name.get<std::string>()) : std::nullopt;
    if (!key)
        return "unknown \"key\" " + jsonExcerpt(name) +
               " (expected space, escape, enter, left, right, up, down, w, a, s or d)";
    out = *key;
    return std::nullopt;
}

Fault readEntry(const json& entry, double previousTime, TimedInputEvent& out) {
    if (!entry.is_object()) return "not a JSON object: " + jsonExcerpt(entry);
    if (Fault fault = readTime(entry, previousTime, out.time)) return fault;
    // The type has to be known before the switch, which uses it to choose the members the entry
    // must also have.
    if (Fault fault = readType(entry, out.event.type)) return fault;
    switch (out.event.type) {
        case InputEventType::Press:
        case InputEventType::Move: return readPosition(entry, out.event.position);
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: return readKey(entry, out.event.key);
        case InputEventType::Release: break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string_view sourceName, std::string& error) {
    const std::string prefix = "input script \"" + std::string(sourceName) + "\": ";
    std::string syntaxError;
    const std::optional<json> root = parseJson(text, syntaxError);
    if (!root) {
        error = prefix + syntaxError;
        return std::nullopt;
    }
    if (!root->is_object()) {
        error = prefix + "the script is not a JSON object";
        return std::nullopt;
    }
    // The order of the tests matters: operator[] on a const json object requires the key to exist,
    // so contains() has to come first.
    if (!root->contains("events") || !(*root)["events"].is_array()) {
        error = prefix + "missing \"events\" or it is not an array";
        return std::nullopt;
    }
    const json& entries = (*root)["events"];
    InputScript script;
    double previousTime = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TimedInputEvent event;
        if (Fault fault = readEntry(entries[i], previousTime, event)) {
            // The index counts from 0, so a fault in the third entry is reported as "events[2]".
            error = prefix + "events[" + std::to_string(i) + "]: " + *fault;
            return std::nullopt;
        }
        // The accepted time becomes the lower limit for the next entry, which keeps the list
        // sorted for readers that walk it once from the front.
        previousTime = event.time;
        script.events_.push_back(event);
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    std::string problem;
    const std::optional<std::string> text = readRegularFile(path, kMaxBytes, problem);
    if (!text) {
        error = "input script \"" + path + "\": " + problem;
        return std::nullopt;
    }
    return parse(*text, path, error);
}

}  // namespace engine::input
