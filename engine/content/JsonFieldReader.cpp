/*
 * Copies JSON values into the fields an object describes, checking type and range on the way. A
 * stack of frames follows the nesting: records, lists and elements push a frame, and each named
 * lookup notes the name in the top one, so that keys nobody asked for can be reported as unknown.
 * A field missing from the data keeps the value it had. Asset names are loaded at once through the
 * library, while references to scene objects are queued for the caller to resolve, and required
 * handles wait for checkRequired.
 */
#include "engine/content/JsonFieldReader.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFile.h"
#include "engine/io/CharConv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {

// Returns -1 for a character that is no hex digit, which parseHexColor tests before it combines
// the pair.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa"; false for anything else.
bool parseHexColor(const std::string& text, Color& out) {
    // The length check also guarantees complete pairs, so text[i + 1] below stays inside the text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        // For "#ff8000" the pairs give 255, 128 and 0, so the channels are 1, about 0.502 and 0;
        // alpha keeps its preset 1.
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// The shortest text that reads back as the same float ("0.001", "1e+11").
std::string numberText(float value) {
    char text[32];
    const auto end = toChars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// A limit as people write it ("100000", "0.001").
std::string limitText(float value) {
    char text[32];
    // %g rounds to six significant digits, which hides the float's error: 0.001f widened to double
    // still prints as "0.001".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

JsonFieldReader::JsonFieldReader(const json& object, std::string where, ContentLibrary& library,
                                 std::vector<Reference>* references)
    : where_(std::move(where)), library_(library), references_(references) {
    // The root frame points into the caller's document, so the document must outlive the reader.
    frames_.push_back({&object, "", {}, {}});
}

void JsonFieldReader::skip(const std::string& key) {
    // Works on the root frame whatever is open now. The key counts as used and is also listed
    // among the known fields in messages.
    frames_.front().used.insert(key);
    frames_.front().known.push_back(key);
}

const json* JsonFieldReader::lookup(const char* name) {
    Frame& top = frames_.back();
    // Without a name the frame's own node is the value, as for a list element. A null node means
    // the enclosing data is absent, so lookups below it also find nothing.
    if (!name || !top.node) return top.node;
    // Noted even when the data lacks the field, so an unknown-field message can list what would
    // have been accepted.
    if (std::find(top.known.begin(), top.known.end(), name) == top.known.end()) top.known.emplace_back(name);
    auto it = top.node->find(name);
    if (it == top.node->end()) return nullptr;
    top.used.insert(name);
    return &*it;
}

std::string JsonFieldReader::fieldPath(const char* name) const {
    const std::string& at = frames_.back().path;
    if (!name) return at;
    // In a frame at "items[2]", the name "size" gives "items[2].size", and a null name gives
    // "items[2]" itself.
    return at.empty() ? std::string(name) : at + "." + name;
}

void JsonFieldReader::fail(const char* name, const std::string& problem) const {
    // Never returns. Callers go on after a failed check as if the value were valid, so this must
    // keep throwing.
    throw ContentError(where_ + ", field \"" + fieldPath(name) + "\": " + problem);
}

void JsonFieldReader::wrongType(const char* name, const char* expected, const json& got) const {
    fail(name, std::string("expected ") + expected + ", got " + shownValue(got));
}

void JsonFieldReader::checkAllUsed(const Frame& frame) const {
    if (!frame.node) return;
    for (const auto& [key, value] : frame.node->items()) {
        // Reports the first key that no lookup asked for, with the names noted in this frame as
        // the accepted ones.
        if (frame.used.contains(key)) continue;
        std::string known;
        for (const std::string& name : frame.known) known += (known.empty() ? "" : ", ") + name;
        const std::string path = frame.path.empty() ? key : frame.path + "." + key;
        throw ContentError(where_ + ", field \"" + path + "\": unknown field (" +
                           (known.empty() ? std::string("there are no fields") : "the fields are " + known) + ")");
    }
}

float JsonFieldReader::number(const char* name, const json& value) const {
    if (!value.is_number()) wrongType(name, "a number", value);
    const double number = value.get<double>();
    // Checked as a double, before narrowing: 1e39 is a valid double but lies above the largest
    // float, about 3.4e38, and converting it would be undefined.
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        fail(name, "the number " + shownValue(value) + " is beyond the range of a float");
    }
    return static_cast<float>(number);
}

void JsonFieldReader::checkLimits(const char* name, float value, Limits limits) const {
    // Both limits are allowed values.
    if (value >= limits.low && value <= limits.high) return;
    fail(name, "expected a number from " + limitText(limits.low) + " to " + limitText(limits.high) + ", got " +
                   numberText(value));
}

void JsonFieldReader::checkRequired() {
    for (const Reference& reference : required_) {
        // Must run after the queued references are resolved; until then a handle that is set only
        // by a reference still looks empty.
        if (!reference.handle->object()) throw ContentError(reference.where + ": " + reference.path);
    }
    required_.clear();
}

template <class V>
V JsonFieldReader::vector(const char* name, const json& value, const char* expected) const {
    constexpr auto length = static_cast<std::size_t>(V::length());
    if (!value.is_array() || value.size() != length) wrongType(name, expected, value);
    V result;
    for (std::size_t i = 0; i < length; ++i) {
        // Tested here as well as in number(), so the message names the whole expected form, such
        // as "[x, y, z]", and shows the full list.
        if (!value[i].is_number()) wrongType(name, expected, value);
        result[static_cast<typename V::length_type>(i)] = number(name, value[i]);
    }
    return result;
}

void JsonFieldReader::field(const char* name, bool& value) {
    const json* data = lookup(name);
    if (!data) return;
    if (!data->is_boolean()) wrongType(name, "true or false", *data);
    value = data->get<bool>();
}

void JsonFieldReader::field(const char* name, int& value) {
    const json* data = lookup(name);
    if (!data) return;
    if (!data->is_number_integer()) wrongType(name, "a whole number", *data);
    // Non-negative whole numbers are parsed as unsigned, so the two kinds are compared separately.
    // 3000000000 exceeds 2147483647 and is refused, where a plain conversion would change its
    // value.
    const bool fits = data->is_number_unsigned()
                          ? data->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : data->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                data->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) wrongType(name, "a whole number that fits in an int", *data);
    value = data->get<int>();
}

void JsonFieldReader::field(const char* name, float& value) {
    const json* data = lookup(name);
    if (data) value = number(name, *data);
}

void JsonFieldReader::limitedField(const char* name, float& value, Limits limits) {
    // Limits apply to values from the data only; a default that the data leaves alone is not
    // checked.
    const json* data = lookup(name);
    if (!data) return;
    value = number(name, *data);
    checkLimits(name, value, limits);
}

void JsonFieldReader::limitedField(const char* name, Vec2& value, Limits limits) {
    const json* data = lookup(name);
    if (!data) return;
    value = vector<Vec2>(name, *data, "[x, y]");
    for (int i = 0; i < 2; ++i) checkLimits(name, value[i], limits);
}

void JsonFieldReader::limitedField(const char* name, Vec3& value, Limits limits) {
    const json* data = lookup(name);
    if (!data) return;
    value = vector<Vec3>(name, *data, "[x, y, z]");
    for (int i = 0; i < 3; ++i) checkLimits(name, value[i], limits);
}

void JsonFieldReader::field(const char* name, std::string& value) {
    const json* data = lookup(name);
    if (!data) return;
    if (!data->is_string()) wrongType(name, "a text", *data);
    value = data->get<std::string>();
}

void JsonFieldReader::field(const char* name, Vec2& value) {
    const json* data = lookup(name);
    if (data) value = vector<Vec2>(name, *data, "[x, y]");
}

void JsonFieldReader::field(const char* name, Vec3& value) {
    const json* data = lookup(name);
    if (data) value = vector<Vec3>(name, *data, "[x, y, z]");
}

void JsonFieldReader::field(const char* name, Quat& value) {
    const json* data = lookup(name);
    if (!data) return;
    constexpr const char* kExpected = "Euler degrees [x, y, z] or a quaternion {\"x\", \"y\", \"z\", \"w\"}";
    if (data->is_array()) {
        // Three numbers are angles in degrees; the four-part form below must be an object, so a
        // list of four is refused.
        value = fromEuler(vector<Vec3>(name, *data, kExpected));
        return;
    }
    // Exactly four entries, and all four keys must be found below, so there is no room for an
    // unknown key.
    if (!data->is_object() || data->size() != 4) wrongType(name, kExpected, *data);
    float parts[4];
    const char* keys[4] = {"x", "y", "z", "w"};
    for (int i = 0; i < 4; ++i) {
        auto it = data->find(keys[i]);
        if (it == data->end() || !it->is_number()) wrongType(name, kExpected, *data);
        parts[i] = number(name, *it);
    }
    // The constructor takes w first, while the keys are read in x, y, z, w order.
    const Quat raw(parts[3], parts[0], parts[1], parts[2]);
    // A quaternion this short has no usable direction to normalise. Other lengths are accepted: x,
    // y, z = 0 with w = 2 becomes w = 1.
    if (glm::length(raw) < 1e-6f) fail(name, "a rotation quaternion cannot be zero");
    value = glm::normalize(raw);
}

void JsonFieldReader::field(const char* name, Color& value) {
    const json* data = lookup(name);
    if (!data) return;
    constexpr const char* kExpected = "a colour [r, g, b], [r, g, b, a] or \"#rrggbb[aa]\"";
    if (data->is_string()) {
        if (!parseHexColor(data->get<std::string>(), value)) wrongType(name, kExpected, *data);
        return;
    }
    if (!data->is_array() || data->size() < 3 || data->size() > 4) wrongType(name, kExpected, *data);
    // Alpha stays 1 when the list has only three channels.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < data->size(); ++i) {
        if (!(*data)[i].is_number()) wrongType(name, kExpected, *data);
        channels[i] = number(name, (*data)[i]);
        if (channels[i] < 0 || channels[i] > 1) fail(name, "colour channels go from 0 to 1, got " + shownValue(*data));
    }
    value = {channels[0], channels[1], channels[2], channels[3]};
}

void JsonFieldReader::enumeration(const char* name, int& value, std::span<const char* const> names) {
    const json* data = lookup(name);
    if (!data) return;
    if (data->is_string()) {
        const std::string text = data->get<std::string>();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (text == names[i]) {
                // The value is the position in the list, so the names must stand in the order of
                // the enum's values: the third name gives 2. The match is case-sensitive.
                value = static_cast<int>(i);
                return;
            }
        }
    }
    // Reached for an unknown name and for data that is not text, so a plain number is refused too.
    std::string choices;
    for (const char* choice : names) choices += std::string(choices.empty() ? "" : ", ") + "\"" + choice + "\"";
    fail(name, "expected one of " + choices + ", got " + shownValue(*data));
}

void JsonFieldReader::reference(const char* name, HandleBase& handle, ReferenceFinder finder, const char* typeName) {
    const json* data = lookup(name);
    if (!data) return;
    // An explicit null clears the handle, unlike a missing field, which leaves it alone. This
    // comes before the list check, so null is accepted in a data asset too.
    if (data->is_null()) {
        handle.reset();
        return;
    }
    if (!references_) fail(name, "a data asset cannot refer to scene objects");
    if (!data->is_string()) wrongType(name, "the path of an object (\"Body/Hips\", \".\" for the root)", *data);
    // Only queued, since the target may not be built yet. The entry keeps the handle's address, so
    // the handle must stay in place until the references are resolved.
    references_->push_back({&handle, finder, library_.types().nameOf(typeName), data->get<std::string>(),
                            where_ + ", field \"" + fieldPath(name) + "\""});
}

void JsonFieldReader::asset(const char* name, HandleBase& handle, bool (*accepts)(const Asset&), const char* typeName) {
    const json* data = lookup(name);
    if (!data) return;
    if (data->is_null()) {
        handle.reset();
        return;
    }
    if (!data->is_string()) wrongType(name, "an asset name", *data);
    const std::string assetName = data->get<std::string>();
    // Asked first, so an unknown name is reported against the field that holds it.
    if (!library_.contains(assetName)) fail(name, library_.unknownAssetMessage(assetName));
    // Errors inside the asset's own file name that file, so they pass through unchanged.
    Asset& target = library_.loadAsset(assetName);
    // Assets that name each other can reach this point while the target's own fields are still
    // being read, so the test should depend on its class, not its data.
    if (!accepts(target)) {
        fail(name, "asset \"" + assetName + "\" is a " + library_.typeName(target) + ", expected a " +
                       library_.types().nameOf(typeName));
    }
    handle.assign(&target);
}

void JsonFieldReader::required(const char* name, HandleBase& handle, const char* typeName) {
    // Borrows the Reference type for a later check: there is no finder, and the path slot carries
    // the problem text that checkRequired prints.
    Reference check{&handle, nullptr, library_.types().nameOf(typeName),
                    "is required (the object cannot work without a " + library_.types().nameOf(typeName) + ")",
                    where_ + ", field \"" + fieldPath(name) + "\""};
    required_.push_back(std::move(check));
}

bool JsonFieldReader::beginRecord(const char* name) {
    const json* data = lookup(name);
    // No frame is pushed in this case, so endRecord may be called only after a true result.
    if (!data) return false;
    if (!data->is_object()) wrongType(name, "an object", *data);
    // Worked out before the push, because fieldPath reads the top frame, which is still the parent
    // here.
    std::string path = fieldPath(name);
    frames_.push_back({data, std::move(path), {}, {}});
    return true;
}

void JsonFieldReader::endRecord() {
    // Checked before the pop, once the record's fields have all been asked for.
    checkAllUsed(frames_.back());
    frames_.pop_back();
}

std::size_t JsonFieldReader::beginList(const char* name, std::size_t current) {
    const json* data = lookup(name);
    if (data && !data->is_array()) wrongType(name, "a list", *data);
    std::string path = fieldPath(name);
    // Pushed even when the list is absent, so endList must follow in both cases, unlike with
    // records.
    frames_.push_back({data, std::move(path), {}, {}});
    // With no data and 3 current elements the caller visits those 3 with null nodes and they keep
    // their values; an empty list in the data gives 0.
    return data ? data->size() : current;
}

void JsonFieldReader::beginElement(std::size_t index) {
    const json* list = frames_.back().node;
    std::string path = frames_.back().path + "[" + std::to_string(index) + "]";
    // The index must be below the size beginList returned, as json does not check it. An absent
    // list passes its null node on to the element.
    frames_.push_back({list ? &(*list)[index] : nullptr, std::move(path), {}, {}});
}

// Needs no check for unknown keys: a nameless lookup notes nothing in this frame, and a record
// opened inside the element has its own frame that endRecord checks.
void JsonFieldReader::endElement() { frames_.pop_back(); }

void JsonFieldReader::endList() { frames_.pop_back(); }

}  // namespace engine
