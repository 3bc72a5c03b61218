/*
 * Builds a set of maps and actions from JSON and passes control changes on to them. The
 * constructor validates while it walks the description, carrying a location string down so that
 * refuse() can name the faulty entry, and attaches to the input system once everything has parsed.
 * From then on the system's changes reach each action through controlChanged(). Loops that can run
 * callbacks hold a copy of alive_, because a callback may destroy the set under them.
 */
#include "engine/input/InputActionAsset.h"

#include "engine/input/ParseJson.h"
#include "engine/io/JsonText.h"

#include <fmt/core.h>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine::input {

namespace {

using nlohmann::json;

// Being noreturn, it lets callers use a value right after their check and lets parseType() end
// without a return. An empty `where` stands for the top level and drops the separator.
[[noreturn]] void refuse(const std::string& where, const std::string& what) {
    throw std::invalid_argument("input action set: " + where + (where.empty() ? "" : ": ") + what);
}

// Extends a location by one step: ("maps[0]", "actions", 2) gives "maps[0].actions[2]", and an
// empty `where` gives "maps[0]" without a leading dot.
std::string entry(const std::string& where, const char* array, std::size_t index) {
    return where + (where.empty() ? "" : ".") + array + "[" + std::to_string(index) + "]";
}

const json& requireArray(const json& object, const char* key, const std::string& where) {
    // The key is tested first because operator[] on a const json object has undefined behaviour
    // when the key is missing. The helpers below keep the same order.
    if (!object.contains(key)) refuse(where, std::string("missing \"") + key + "\"");
    if (!object[key].is_array()) refuse(where, std::string("\"") + key + "\" is not an array");
    return object[key];
}

std::string requireName(const json& object, const std::string& where) {
    if (!object.contains("name")) refuse(where, "missing \"name\"");
    if (!object["name"].is_string()) refuse(where, "\"name\" is not a string");
    std::string name = object["name"];
    if (name.empty()) refuse(where, "\"name\" is empty");
    // findAction() splits a path at its first '/', so a name containing one could not be looked
    // up.
    if (name.find('/') != std::string::npos) refuse(where, "\"name\" \"" + name + "\" contains '/'");
    return name;
}

InputActionType parseType(const json& action, const std::string& where) {
    if (!action.contains("type")) refuse(where, "missing \"type\"");
    const json& type = action["type"];
    // A value that is not a string compares unequal to both names and ends in the same refusal, so
    // it needs no check of its own.
    if (type == "PassThrough") return InputActionType::PassThrough;
    if (type == "Button") return InputActionType::Button;
    refuse(where, "unknown \"type\" " + jsonExcerpt(type) + " (expected \"PassThrough\" or \"Button\")");
}

// An empty array is accepted and gives an action without bindings.
std::vector<Control> parseBindings(const json& action, InputActionType type, const std::string& where) {
    std::vector<Control> controls;
    const json& bindings = requireArray(action, "bindings", where);
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const std::string at = entry(where, "bindings", i);
        if (!bindings[i].is_string()) refuse(at, "not a string");
        const std::optional<Control> control = parseControlPath(bindings[i].get<std::string>());
        if (!control) {
            refuse(at, "unknown control path " + jsonExcerpt(bindings[i]) +
                           " (expected <Pointer>/position, <Pointer>/press or <Keyboard>/<key>)");
        }
        if (type == InputActionType::Button && !control->isButton()) {
            refuse(at, "a button cannot bind the 2D value " + jsonExcerpt(bindings[i]));
        }
        // Comparing with the first control is enough, since every earlier one was already matched
        // against it. isButtonValued() relies on this uniformity.
        if (!controls.empty() && controls[0].isButton() != control->isButton()) {
            refuse(at, jsonExcerpt(bindings[i]) + " mixes buttons and 2D values in one action");
        }
        controls.push_back(*control);
    }
    return controls;
}

bool parseInitialStateCheck(const json& action, const std::string& where) {
    if (!action.contains("initialStateCheck")) return false;
    if (!action["initialStateCheck"].is_boolean()) refuse(where, "\"initialStateCheck\" is not true or false");
    return action["initialStateCheck"];
}

}  // namespace

// Any refusal leaves by exception before attach(), so the system is not left pointing at a
// half-built set, whose destructor would not run.
InputActionAsset::InputActionAsset(std::string_view description, InputSystem& system) : system_(&system) {
    std::string syntaxError;
    const std::optional<json> root = parseJson(description, syntaxError);
    if (!root) refuse("", syntaxError);
    if (!root->is_object()) refuse("", "the description is not a JSON object");
    name_ = requireName(*root, "");

    const json& maps = requireArray(*root, "maps", "");
    for (std::size_t m = 0; m < maps.size(); ++m) {
        const std::string mapWhere = entry("", "maps", m);
        if (!maps[m].is_object()) refuse(mapWhere, "not a JSON object");
        const std::string mapName = requireName(maps[m], mapWhere);
        // A map is appended only after its actions have parsed, so this searches the maps before
        // the current one.
        if (findMap(mapName)) refuse(mapWhere, "a second map named \"" + mapName + "\"");

        std::vector<std::unique_ptr<InputAction>> actions;
        const json& actionList = requireArray(maps[m], "actions", mapWhere);
        for (std::size_t a = 0; a < actionList.size(); ++a) {
            const std::string where = entry(mapWhere, "actions", a);
            const json& action = actionList[a];
            if (!action.is_object()) refuse(where, "not a JSON object");
            std::string actionName = requireName(action, where);
            // Names need to be unique within their map only; two maps may each have an action of
            // the same name.
            const bool duplicate = std::any_of(actions.begin(), actions.end(),
                                               [&](const auto& other) { return other->name() == actionName; });
            if (duplicate)
                refuse(where, fmt::format("a second action named \"{}\" in map \"{}\"", actionName, mapName));
            const InputActionType type = parseType(action, where);
            actions.push_back(std::make_unique<InputAction>(*this, mapName, std::move(actionName), type,
                                                            parseBindings(action, type, where),
                                                            parseInitialStateCheck(action, where)));
        }
        maps_.push_back(std::make_unique<InputActionMap>(*this, mapName, std::move(actions)));
    }
    // Comes last, when the set is complete and can receive control changes.
    system_->attach(*this);
}

// The flag is flipped before the members are destroyed; loops still on the stack hold their own
// copy of the token and read false from it.
InputActionAsset::~InputActionAsset() {
    *alive_ = false;
    // Null when the system was destroyed first, which leaves nothing to detach from.
    if (system_) system_->detach(*this);
}

InputActionMap* InputActionAsset::findMap(std::string_view name, bool throwIfNotFound) const {
    for (const auto& map : maps_) {
        if (map->name() == name) return map.get();
    }
    if (!throwIfNotFound) return nullptr;
    throw std::invalid_argument("input action set \"" + name_ + "\" has no map \"" + std::string(name) +
                                "\" (it has: " + mapNames() + ")");
}

InputAction* InputActionAsset::findAction(std::string_view nameOrPath, bool throwIfNotFound) const {
    const std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        // "Hero/Space" looks for "Space" in map "Hero". Anything after a second '/' stays in the
        // action part, which then matches no name.
        const InputActionMap* map = findMap(nameOrPath.substr(0, slash), throwIfNotFound);
        return map ? map->findAction(nameOrPath.substr(slash + 1), throwIfNotFound) : nullptr;
    }
    for (const auto& map : maps_) {
        // The throw flag is not passed on, so a miss in one map moves on to the next. When several
        // maps share the name, the earliest one wins.
        if (InputAction* action = map->findAction(nameOrPath)) return action;
    }
    if (!throwIfNotFound) return nullptr;
    throw std::invalid_argument("input action set \"" + name_ + "\" has no action \"" + std::string(nameOrPath) +
                                "\" in any of its maps (" + mapNames() + ")");
}

// Enabling and disabling can fire callbacks, and a callback may destroy this set.
void InputActionAsset::enable() {
    // A local copy, because the member goes away with the set. Once it reads false the loop must
    // return at once, as its iterators point into a destroyed vector.
    const std::shared_ptr<const bool> alive = alive_;
    for (const auto& map : maps_) {
        map->enable();
        if (!*alive) return;
    }
}

void InputActionAsset::disable() {
    const std::shared_ptr<const bool> alive = alive_;
    for (const auto& map : maps_) {
        map->disable();
        if (!*alive) return;
    }
}

bool InputActionAsset::enabled() const {
    return std::any_of(maps_.begin(), maps_.end(), [](const auto& map) { return map->enabled(); });
}

// Actions are visited in description order, and each checks its own enabled flag when its turn
// comes. A callback that disables a later action therefore keeps this change from it, and one that
// enables a later action lets it through.
void InputActionAsset::controlChanged(const Control& control) {
    const std::shared_ptr<const bool> alive = alive_;
    for (const auto& map : maps_) {
        for (const auto& action : map->actions()) {
            action->controlChanged(control);
            if (!*alive) return;
        }
    }
}

std::string InputActionAsset::mapNames() const {
    std::string names;
    for (const auto& map : maps_) names += (names.empty() ? "" : ", ") + map->name();
    return names;
}

}  // namespace engine::input
