/*
 * Turns a folder of JSON files into loaded assets and built scenes. A name is checked for its
 * form, mapped to a file, parsed and cached, so a second request gets the same object; the project
 * file is likewise read once, on the first question about it. Scenes go through a TreeBuilder
 * inside a ConstructionScope, and a failed build is taken down before the error travels on. The
 * full check walks the folder, loads or builds each file under a temporary holder and asks the
 * parts that implement DataCheck about their data.
 */
#include "engine/content/ContentLibrary.h"

#include "engine/content/DataCheck.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonFile.h"
#include "engine/content/JsonTemplate.h"
#include "engine/content/TreeBuilder.h"
#include "engine/log/Log.h"

#include <fmt/core.h>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {

// The slash belongs to the prefix: a scene name can be appended directly, and a folder such as
// "scenes2/" does not count as scenes.
constexpr const char* kScenesFolder = "scenes/";

// A path below the content folder without ".json": no empty, "." or ".." parts, no leading '/'.
bool isAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/' || name.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    // Takes one part per round; a missing slash counts as the end of the name.
    // "characters/Ragdoll" (18 characters) gives "characters" up to 10, then "Ragdoll" from 11 to
    // 18, and start becomes 19, which ends the loop.
    while (start <= name.size()) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    // The extension is added when the path is made, so "Ragdoll.json" would look for
    // "Ragdoll.json.json".
    return !name.ends_with(".json");
}

std::string typeOf(const json& document, const std::string& file) {
    auto type = document.find("type");
    if (type == document.end())
        throw ContentError(file + ": missing \"type\" (\"Template\", \"Scene\" or an asset type)");
    if (!type->is_string()) throw ContentError(file + ": \"type\" must be a text, got " + shownValue(*type));
    return type->get<std::string>();
}

// Holds the World's hooks back while content is built.
class ConstructionScope {
public:
    // Scopes nest: validateAll holds one open while buildScene opens its own, so an inner end must
    // not release the hooks early.
    explicit ConstructionScope(World& world) : world_(world) { world_.beginConstruction(); }
    ~ConstructionScope() { world_.endConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    World& world_;
};

}  // namespace

ContentLibrary::ContentLibrary(World& world, std::filesystem::path folder, const TypeRegistry& types)
    : world_(world), folder_(std::move(folder)), types_(types) {
    if (of(world)) log::warn("the world has a content library already; the new one replaces it");
    // The world keeps this object's address, which is one reason the library cannot be copied.
    world_.provide(this);
}

ContentLibrary::~ContentLibrary() {
    // A library that was replaced must not withdraw its successor, so only the registered one
    // clears the service.
    if (of(world_) == this) world_.provide<ContentLibrary>(nullptr);
}

ContentLibrary* ContentLibrary::of(const World& world) { return world.service<ContentLibrary>(); }

std::string ContentLibrary::fileOf(const std::string& name) const {
    return (folder_ / (name + ".json")).generic_string();
}

bool ContentLibrary::contains(const std::string& name) const {
    if (assets_.contains(name)) return true;
    std::error_code failure;
    // The form is tested first, so a new name with ".." parts never reaches the disk. With the
    // error code, a path that cannot be queried counts as absent instead of throwing.
    return isAssetName(name) && std::filesystem::is_regular_file(folder_ / (name + ".json"), failure);
}

std::string ContentLibrary::unknownAssetMessage(const std::string& name) const {
    if (!isAssetName(name))
        return "\"" + name + "\" is not an asset name (a path below the content folder, without \".json\")";
    return "unknown asset \"" + name + "\": there is no file " + fileOf(name);
}

std::string ContentLibrary::typeName(const Asset& asset) const {
    // Templates are created directly in loadAsset, not by a registry factory, so their name is
    // answered here before the registry is asked.
    if (dynamic_cast<const Template*>(&asset)) return "Template";
    return types_.nameOf(typeid(asset).name());
}

Asset& ContentLibrary::loadAsset(const std::string& name) {
    // The returned reference stays good while other assets load: the map owns each asset through a
    // pointer, and nested loads only add entries.
    if (auto cached = assets_.find(name); cached != assets_.end()) return *cached->second;
    if (!contains(name)) throw ContentError(unknownAssetMessage(name));
    const std::string file = fileOf(name);
    json document = readJsonFile(folder_ / (name + ".json"), file);
    const std::string type = typeOf(document, file);
    if (type == "Template") {
        auto loaded = std::make_unique<JsonTemplate>(*this, name, file, std::move(document));
        handles_.adopt(*loaded);
        return *assets_.emplace(name, std::move(loaded)).first->second;
    }
    if (type == "Scene")
        throw ContentError(file + ": a scene belongs in " + (folder_ / kScenesFolder).generic_string());
    TypeRegistry::CreateAsset create = types_.findAsset(type);
    if (!create) throw ContentError(file + ": unknown asset type \"" + type + "\"");
    // Cached before its fields are read, so assets that name each other load.
    Asset& asset = *assets_.emplace(name, create()).first->second;
    // The asset joins the handle table before its fields are read, since an asset read in between
    // may already take a handle to it.
    handles_.adopt(asset);
    asset.setName(name);
    try {
        // The null reference list makes the reader refuse fields that point at scene objects,
        // which a data asset has no tree to resolve in.
        JsonFieldReader reader(document, file + ": asset \"" + name + "\"", *this, nullptr);
        // Already consumed by typeOf; without this the reader would report "type" as an unknown
        // field.
        reader.skip("type");
        reader.read(asset);
    } catch (...) {
        // A half-read asset must not stay cached, or the next load of this name would return it as
        // if it were complete.
        assets_.erase(name);
        throw;
    }
    return asset;
}

const std::vector<std::string>& ContentLibrary::sceneNames() {
    readProject();
    return sceneNames_;
}

const std::string& ContentLibrary::title() {
    readProject();
    return title_;
}

const std::string& ContentLibrary::storeFolder() {
    readProject();
    return storeFolder_;
}

void ContentLibrary::readProject() {
    if (projectRead_) return;
    if (!std::filesystem::is_directory(folder_)) {
        throw ContentError(folder_.generic_string() + ": the content folder does not exist");
    }
    const std::string file = fileOf("project");
    std::error_code failure;
    if (!std::filesystem::is_regular_file(folder_ / "project.json", failure)) {
        throw ContentError(file + ": missing; it lists the scenes in order");
    }
    const json document = readJsonFile(folder_ / "project.json", file);
    // Unknown keys are refused, so a misspelt "title" is reported instead of quietly reading as
    // empty.
    for (const auto& [key, value] : document.items()) {
        if (key != "scenes" && key != "title" && key != "storeFolder") {
            throw ContentError(fmt::format(
                "{}: unknown key \"{}\" (the project has \"scenes\", \"title\" and \"storeFolder\")", file, key));
        }
    }
    // Absent reads as empty; present, it is a text that is not empty.
    const auto text = [&](const char* key) {
        auto found = document.find(key);
        if (found == document.end()) return std::string();
        if (!found->is_string() || found->get<std::string>().empty()) {
            throw ContentError(file + ", field \"" + key + "\": expected a text that is not empty, got " +
                               shownValue(*found));
        }
        return found->get<std::string>();
    };
    std::string title = text("title");
    std::string storeFolder = text("storeFolder");
    // An absent folder name arrives here as an empty text and passes; "saves/a" fails on its
    // slash.
    if (storeFolder == "." || storeFolder == ".." || storeFolder.find_first_of("/\\") != std::string::npos) {
        throw ContentError(file + ", field \"storeFolder\": expected one plain folder name, got \"" + storeFolder +
                           "\"");
    }
    auto scenes = document.find("scenes");
    if (scenes == document.end() || !scenes->is_array() || scenes->empty()) {
        throw ContentError(file + ": \"scenes\" must list at least one scene name");
    }
    std::vector<std::string> names;
    for (const json& scene : *scenes) {
        if (!scene.is_string())
            throw ContentError(file + ", field \"scenes\": expected scene names, got " + shownValue(scene));
        const std::string name = scene.get<std::string>();
        // Only the file's existence is checked here. Its contents are read when the scene is built
        // or validated.
        if (!contains(kScenesFolder + name)) {
            throw ContentError(
                fmt::format("{}: scene \"{}\" has no file {}", file, name, fileOf(kScenesFolder + name)));
        }
        names.push_back(name);
    }
    // Results are stored only after the last check. An error above leaves the members as they were
    // and projectRead_ false, so the next call reads the file again.
    sceneNames_ = std::move(names);
    title_ = std::move(title);
    storeFolder_ = std::move(storeFolder);
    projectRead_ = true;
}

const json& ContentLibrary::sceneDocument(const std::string& name) {
    // Cached under the bare scene name, without the folder prefix that the asset checks below
    // need.
    if (auto cached = scenes_.find(name); cached != scenes_.end()) return *cached->second;
    const std::string asset = kScenesFolder + name;
    if (!contains(asset)) throw ContentError("unknown scene \"" + name + "\": there is no file " + fileOf(asset));
    const std::string file = fileOf(asset);
    json document = readJsonFile(folder_ / (asset + ".json"), file);
    const std::string type = typeOf(document, file);
    if (type != "Scene")
        throw ContentError(file + ": files in the scenes folder are scenes; expected \"type\": \"Scene\", got \"" +
                           type + "\"");
    for (const auto& [key, value] : document.items()) {
        if (key != "type" && key != "objects") {
            throw ContentError(fmt::format("{}: unknown key \"{}\" (a scene has \"type\" and \"objects\")", file, key));
        }
    }
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array())
        throw ContentError(file + ": a scene needs an \"objects\" list");
    // Stored only once "objects" is known to be a list. buildScene indexes that key on a const
    // document, where nlohmann::json requires it to exist.
    return *scenes_.emplace(name, std::make_unique<const json>(std::move(document))).first->second;
}

void ContentLibrary::buildScene(const std::string& name, SceneObject* parent) {
    const json& document = sceneDocument(name);
    // Declared before the builder and outside the try block, so the hooks are still held back
    // while a failed build is destroyed.
    ConstructionScope construction(world_);
    TreeBuilder builder(*this, world_, fileOf(kScenesFolder + name), TreeBuilder::Scope::SceneRoots);
    try {
        for (const json& entry : document["objects"]) builder.build(entry, parent, "");
        // References are resolved after the last root is built, because a path may lead to an
        // object that comes later in the list.
        builder.resolveReferences();
    } catch (...) {
        // Removes what this call had built so far, so a refused scene leaves no partial tree
        // behind.
        builder.destroyBuilt();
        throw;
    }
}

World::SceneBuilder ContentLibrary::sceneBuilder() {
    // The callback holds a plain pointer to this library, so the library must outlive its use. The
    // Scene argument is ignored: without a parent, buildScene builds into the active scene.
    return [this](const std::string& name, Scene&) {
        try {
            buildScene(name);
            return true;
        } catch (const ContentError& failure) {
            // Only content errors become a refused load; any other exception passes through to the
            // caller.
            log::error("{}", failure.what());
            return false;
        }
    };
}

void ContentLibrary::validateAll() {
    std::error_code failure;
    if (!std::filesystem::is_directory(folder_, failure)) {
        throw ContentError(folder_.generic_string() + ": the content folder does not exist");
    }
    World& world = world_;

    // Called for its checks alone: it reads project.json, so a bad project is refused before any
    // tree is built.
    sceneNames();
    const std::vector<std::string> names = fileNames();

    // Trees are built under one holder that goes before construction closes, so no hook ever runs.
    ConstructionScope construction(world);
    // The trees of all files gather here and stay until the whole check ends, which is why
    // validateFile must tell its own objects from earlier ones.
    Handle<SceneObject> holder(&world.createObject("[content check]"));
    try {
        for (const std::string& name : names) validateFile(name, *holder);
    } catch (...) {
        world.destroyImmediate(*holder);
        throw;
    }
    // Runs before the construction scope's destructor, as does the same call on the failure path.
    world.destroyImmediate(*holder);
}

std::vector<std::string> ContentLibrary::fileNames() const {
    // A folder that cannot be listed is bad data like any other, not a reason to abort.
    std::vector<std::string> names;
    std::error_code failure;
    std::filesystem::recursive_directory_iterator entries(folder_, failure);
    const std::filesystem::recursive_directory_iterator end;
    // The entry last seen: descending into it is what fails when a subfolder cannot be read.
    std::filesystem::path last = folder_;
    for (; !failure && entries != end; entries.increment(failure)) {
        last = entries->path();
        // A separate error code, so an entry whose kind cannot be told is skipped and does not end
        // the walk as a failure.
        std::error_code kind;
        if (!entries->is_regular_file(kind) || entries->path().extension() != ".json") continue;
        // The generic form has forward slashes on every platform, as asset names and the scenes
        // prefix do. "characters/Ragdoll.json" loses its last five characters and becomes
        // "characters/Ragdoll".
        std::string name = entries->path().lexically_relative(folder_).generic_string();
        name.resize(name.size() - std::string_view(".json").size());
        // Only the project file at the top is left out; a "project.json" in a subfolder is listed
        // like other content.
        if (name != "project") names.push_back(std::move(name));
    }
    if (failure) {
        throw ContentError(last.generic_string() + ": the folder cannot be read (" + failure.message() + ")");
    }
    // Directory order is unspecified, so sorting makes the first reported bad file the same on
    // each run.
    std::sort(names.begin(), names.end());
    return names;
}

void ContentLibrary::validateFile(const std::string& name, SceneObject& holder) {
    // Children below this index come from files checked earlier. With 4 already there and 2 built
    // now, only indices 4 and 5 are checked.
    const std::size_t firstBuilt = holder.childCount();
    if (name.starts_with(kScenesFolder)) {
        // buildScene adds the prefix again itself, so "scenes/Arena" is passed on as "Arena".
        buildScene(name.substr(std::string_view(kScenesFolder).size()), &holder);
    } else if (Asset& asset = loadAsset(name); auto* loaded = dynamic_cast<JsonTemplate*>(&asset)) {
        loaded->build(world_, &holder);
    } else {
        // A data asset builds no objects, so it is checked directly and the loop over new children
        // is skipped.
        checkAssetData(name, asset);
        return;
    }
    for (std::size_t i = firstBuilt; i < holder.childCount(); ++i) checkData(fileOf(name), holder, holder.child(i));
}

void ContentLibrary::checkAssetData(const std::string& name, const Asset& asset) const {
    // DataCheck is a separate interface, not a base of Asset, so the cast finds out at run time
    // whether this class has a check.
    const auto* checked = dynamic_cast<const DataCheck*>(&asset);
    if (checked == nullptr) return;
    if (std::optional<DataProblem> problem = checked->checkData()) {
        const std::string field = problem->field.empty() ? "" : ", field \"" + problem->field + "\"";
        throw ContentError(fileOf(name) + ": asset \"" + name + "\"" + field + ": " + problem->problem);
    }
}

void ContentLibrary::checkRequiredAssets() {
    for (const TypeRegistry::RequiredAsset& required : types_.requiredAssets()) {
        const std::string typeName = types_.nameOf(required.typeIdName);
        // Tested before loading, so the message can say that the game's code needs the asset,
        // which loadAsset's own message would not.
        if (!contains(required.name)) {
            throw ContentError(fileOf(required.name) + ": missing; the game loads the " + typeName + " \"" +
                               required.name + "\" by name");
        }
        Asset& asset = loadAsset(required.name);
        if (!required.accepts(asset)) {
            throw ContentError(fileOf(required.name) + ": the game loads it as a " + typeName + ", but it is a " +
                               this->typeName(asset));
        }
    }
}

void ContentLibrary::checkData(const std::string& file, const SceneObject& holder, const SceneObject& object) const {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& component = object.component(i);
        const auto* checked = dynamic_cast<const DataCheck*>(&component);
        if (checked == nullptr) continue;
        if (std::optional<DataProblem> problem = checked->checkData()) {
            // Cuts off the holder's path and one separator, so the message shows the path as the
            // content file has it: with a holder path "H", "H/Body/Hips" becomes "Body/Hips".
            const std::string path = object.path().substr(holder.path().size() + 1);
            throw ContentError(fmt::format("{}: object \"{}\", component \"{}\", field \"{}\": {}", file, path,
                                           types_.nameOf(typeid(component).name()), problem->field, problem->problem));
        }
    }
    // An object's own components are checked before its children, so the first problem in tree
    // order is the one reported.
    for (std::size_t i = 0; i < object.childCount(); ++i) checkData(file, holder, object.child(i));
}

}  // namespace engine
