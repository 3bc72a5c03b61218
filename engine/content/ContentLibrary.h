#pragma once

#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/World.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The game's data folder (`content/`, or `--content DIR`): templates, scenes and data assets as JSON
// files (see docs/content.md). An asset is named by its path below the folder without ".json"
// ("characters/Ragdoll"), loaded on first use and kept for the run. Scenes live in `scenes/`;
// `project.json` lists them in order. Bad data throws a ContentError naming the file, the object,
// the component and the field. A library belongs to one World: it builds its scenes there, and the
// world's game finds it as a service. Its assets sit in a handle table of its own, not the world's.
class ContentLibrary {
public:
    ContentLibrary(World& world, std::filesystem::path folder, const TypeRegistry& types);
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // The library of `world`, or null.
    static ContentLibrary* of(const World& world);

    World& world() const { return world_; }
    const std::filesystem::path& folder() const { return folder_; }
    const TypeRegistry& types() const { return types_; }

    // Whether an asset of that name exists (loaded, or a file to load).
    bool contains(const std::string& name) const;
    Asset& loadAsset(const std::string& name);
    template <class T>
    T& load(const std::string& name) {
        Asset& asset = loadAsset(name);
        if (auto* typed = dynamic_cast<T*>(&asset)) return *typed;
        throw ContentError("asset \"" + name + "\" (" + fileOf(name) + ") is a " + typeName(asset) + ", not a " +
                           types_.nameOf(typeid(T).name()));
    }
    // "Template", or the registered name of the asset's class.
    std::string typeName(const Asset& asset) const;
    std::string unknownAssetMessage(const std::string& name) const;

    // The scenes project.json lists, in order; the first is the one a run starts in.
    const std::vector<std::string>& sceneNames();
    // The game's name as a window shows it ("title"), and the folder name of its saved data
    // ("storeFolder": one plain folder name) from project.json; empty when the project names none.
    const std::string& title();
    const std::string& storeFolder();
    // Builds the named scene (`scenes/NAME.json`) into the world's active scene, or under `parent`.
    void buildScene(const std::string& name, SceneObject* parent = nullptr);
    // For World::setSceneBuilder: a bad or unknown scene is a logged error and a refused load.
    World::SceneBuilder sceneBuilder();

    // Reads every file of the folder and builds every template and scene once (into a holder that
    // goes again, before any hook runs), so bad data is refused before the game starts. Throws a
    // ContentError for the first bad file.
    void validateAll();
    // The assets the game's code loads by name (TypeRegistry::requireAsset) exist and have their
    // class; the program checks it with validateAll, test folders that hold a part of the game do not.
    void checkRequiredAssets();

    // The file an asset name stands for, as messages show it ("content/characters/Ragdoll.json").
    std::string fileOf(const std::string& name) const;

private:
    const nlohmann::json& sceneDocument(const std::string& name);
    void validateFile(const std::string& name, SceneObject& holder);
    // Every .json file below the folder as an asset name, sorted; project.json aside.
    std::vector<std::string> fileNames() const;
    // Asks every component below `object` that implements DataCheck; throws for the first problem.
    void checkData(const std::string& file, const SceneObject& holder, const SceneObject& object) const;
    void checkAssetData(const std::string& name, const Asset& asset) const;

    World& world_;
    std::filesystem::path folder_;
    const TypeRegistry& types_;
    // Before the assets, so it outlives them; handles to the assets die with the library.
    HandleTable handles_;
    std::map<std::string, std::unique_ptr<Asset>> assets_;
    std::map<std::string, std::unique_ptr<const nlohmann::json>> scenes_;
    void readProject();

    std::vector<std::string> sceneNames_;
    std::string title_;
    std::string storeFolder_;
    bool projectRead_ = false;
};

}  // namespace engine
