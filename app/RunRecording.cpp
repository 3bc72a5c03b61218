/*
 * Turns a recorded run into JSON and reads the replay part of such a file back. While a run is
 * recorded, addFrame() and addEvent() collect its frames and input, and write() saves what
 * toJson() builds. In the other direction readReplay() loads the text and parseReplay() hands it
 * to the readers, which pass a description of the first fault upwards. The writers and readers
 * agree on member names and value forms, so a change to one side needs the same change on the
 * other; events are the exception, being written here but not read.
 */
#include "app/RunRecording.h"

#include "engine/input/InputScript.h"
#include "engine/input/ParseJson.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/RegularFile.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using engine::input::InputEventType;
using nlohmann::json;

const char* typeName(InputEventType type) {
    switch (type) {
        case InputEventType::Press: return "press";
        case InputEventType::Move: return "move";
        case InputEventType::Release: return "release";
        case InputEventType::KeyDown: return "key_down";
        case InputEventType::KeyUp: return "key_up";
    }
    // Reached just for a value outside the enumerators, since each of them returns above.
    return "move";
}

json eventJson(const engine::input::TimedInputEvent& timed) {
    json entry = {{"t", timed.time}, {"type", typeName(timed.event.type)}};
    switch (timed.event.type) {
        case InputEventType::Press:
        case InputEventType::Move:
            entry["x"] = timed.event.position.x;
            entry["y"] = timed.event.position.y;
            break;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: entry["key"] = std::string(engine::input::keyName(timed.event.key)); break;
        // A release is written with its time and type alone; it has neither a position nor a key.
        case InputEventType::Release: break;
    }
    return entry;
}

// The member name keeps the stored type, which a bare JSON number would lose: the int 1 becomes
// {"int": 1}, and readPrefs() restores it as an int and not as a float.
json prefJson(const engine::PrefValue& value) {
    if (const auto* whole = std::get_if<std::int32_t>(&value)) return {{"int", *whole}};
    if (const auto* real = std::get_if<float>(&value)) return {{"float", *real}};
    return {{"text", std::get<std::string>(value)}};
}

// Accepts numbers the parser stored as unsigned, so -1 and 1.0 are both refused. `out` is already
// overwritten when the range test fails, so it counts only after a true result.
bool readWhole(const json& value, std::uint64_t low, std::uint64_t high, std::uint64_t& out) {
    if (!value.is_number_unsigned()) return false;
    out = value.get<std::uint64_t>();
    return out >= low && out <= high;
}

// Each reader returns what is wrong, or an empty text.
std::string readFrames(const json& frames, std::vector<RunRecording::FrameRun>& out) {
    if (!frames.is_array()) return "\"frames\" is not an array";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const json& run = frames[i];
        const std::string where = "frames[" + std::to_string(i) + "]: ";
        if (!run.is_array() || run.size() != 2) return where + "expected [seconds, count], got " + run.dump();
        // The type is tested first because get<double>() throws on a value that is not a number.
        // Both ends of the range are accepted, so a frame of 0 seconds is valid.
        if (!run[0].is_number() || !std::isfinite(run[0].get<double>()) || run[0].get<double>() < 0 ||
            run[0].get<double>() > 3600) {
            return where + "the frame length is not a number of seconds from 0 to 3600: " + run[0].dump();
        }
        RunRecording::FrameRun entry{run[0].get<double>(), 0};
        // The upper limit is 2 to the power of 40. A count of 0 is refused, so each run that is
        // read stands for at least one frame.
        if (!readWhole(run[1], 1, std::uint64_t{1} << 40, entry.count)) {
            return where + "the count is not a whole number from 1: " + run[1].dump();
        }
        out.push_back(entry);
    }
    return {};
}

std::string readPrefs(const json& prefs, engine::PrefEntries& out) {
    if (!prefs.is_object()) return "\"prefs\" is not an object";
    for (const auto& [key, entry] : prefs.items()) {
        const std::string where = "prefs[\"" + key + "\"]: ";
        // Exactly one member is required, which also makes begin() below valid to dereference.
        if (!entry.is_object() || entry.size() != 1) return where + "expected {\"int\"|\"float\"|\"text\": value}";
        const auto only = entry.begin();
        const std::string& kind = only.key();
        const json& value = only.value();
        // The value is read as 64 bits before the range test, so 2147483648 is refused and not
        // wrapped to a negative int.
        if (kind == "int" && value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
            value.get<std::int64_t>() <= INT32_MAX) {
            out[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
        } else if (kind == "float" && value.is_number() && std::isfinite(value.get<double>())) {
            out[key] = value.get<float>();
        } else if (kind == "text" && value.is_string()) {
            out[key] = value.get<std::string>();
        } else {
            return where + "not a 32-bit int, a finite float or a text: " + entry.dump();
        }
    }
    return {};
}

// Absent members keep the defaults of RunRecording. "frames" is the exception: it is indexed
// without a test, so the caller must have made sure it is there.
std::string readReplayMembers(const json& root, RunRecording& out) {
    if (root.contains("seed") && !readWhole(root["seed"], 0, UINT64_MAX, out.seed)) {
        return "\"seed\" is not a whole number: " + root["seed"].dump();
    }
    if (root.contains("scene")) {
        if (!root["scene"].is_string()) return "\"scene\" is not a text";
        out.scene = root["scene"].get<std::string>();
    }
    if (root.contains("screen")) {
        const json& screen = root["screen"];
        std::uint64_t width = 0;
        std::uint64_t height = 0;
        // The shape is tested before the elements are indexed, and the || chain stops at the first
        // failure.
        if (!screen.is_array() || screen.size() != 2 || !readWhole(screen[0], 16, 16384, width) ||
            !readWhole(screen[1], 16, 16384, height)) {
            return "\"screen\" is not [width, height] in whole pixels from 16 to 16384: " + screen.dump();
        }
        out.screen = {static_cast<float>(width), static_cast<float>(height)};
    }
    if (root.contains("prefs")) {
        if (std::string fault = readPrefs(root["prefs"], out.prefs); !fault.empty()) return fault;
    }
    return readFrames(root["frames"], out.frames);
}

}  // namespace

void RunRecording::addFrame(double seconds) {
    // Compared exactly, with no tolerance, because a replay must repeat the very same lengths. Ten
    // minutes at a steady 1/60 s make a single run of 36000, while varying frame lengths each
    // start a new one.
    if (!frames.empty() && frames.back().seconds == seconds) {
        ++frames.back().count;
    } else {
        frames.push_back({seconds, 1});
    }
}

void RunRecording::addEvent(double time, const engine::input::InputEvent& event) { events.push_back({time, event}); }

std::uint64_t RunRecording::frameCount() const {
    std::uint64_t total = 0;
    for (const FrameRun& run : frames) total += run.count;
    return total;
}

nlohmann::json RunRecording::toJson() const {
    // The screen is written in whole pixels, dropping any fraction, because the reader refuses
    // numbers that are not whole.
    json root = {
        {"seed", seed}, {"scene", scene}, {"screen", {static_cast<int>(screen.x), static_cast<int>(screen.y)}}};
    // Started as an explicit object, as the lists below are as arrays, so that an empty one is
    // written as {} or [] and not as null, which the readers would refuse.
    json storedPrefs = json::object();
    for (const auto& [key, value] : prefs) storedPrefs[key] = prefJson(value);
    root["prefs"] = std::move(storedPrefs);
    json frameRuns = json::array();
    for (const FrameRun& run : frames) frameRuns.push_back({run.seconds, run.count});
    root["frames"] = std::move(frameRuns);
    json entries = json::array();
    for (const auto& timed : events) entries.push_back(eventJson(timed));
    root["events"] = std::move(entries);
    return root;
}

bool RunRecording::write(const std::string& path) const {
    std::string problem;
    if (!engine::writeFileAtomically(path, toJson().dump() + "\n", problem)) {
        engine::log::error("cannot write the recording to '{}': {}", path, problem);
        return false;
    }
    return true;
}

std::optional<RunRecording> RunRecording::parseReplay(std::string_view text, std::string_view sourceName,
                                                      std::string& error) {
    const std::optional<json> root = engine::input::parseJson(text, error);
    // A parse error is dropped on purpose: text that is not JSON merely counts as no replay here,
    // and loading the same file as an input script is left to report it.
    error.clear();
    // "frames" is what tells a recording from a plain script. An empty list still makes a replay,
    // one that ends before its first frame.
    if (!root || !root->is_object() || !root->contains("frames")) return std::nullopt;
    RunRecording recording;
    if (std::string fault = readReplayMembers(*root, recording); !fault.empty()) {
        error = "input script \"" + std::string(sourceName) + "\": " + fault;
        return std::nullopt;
    }
    return recording;
}

std::optional<RunRecording> RunRecording::readReplay(const std::string& path, std::string& error) {
    std::string problem;
    const std::optional<std::string> text =
        engine::readRegularFile(path, engine::input::InputScript::kMaxBytes, problem);
    // A file that cannot be read is an error, unlike a readable one without replay members. The
    // size limit is the input script's own, as the same file is loaded as a script too.
    if (!text) {
        error = "input script \"" + path + "\": " + problem;
        return std::nullopt;
    }
    return parseReplay(*text, path, error);
}
