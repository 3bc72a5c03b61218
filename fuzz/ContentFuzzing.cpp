/*
 * Feeds raw bytes to the content loader as if they were a content file. The shared instance
 * prepares its own copy of the content folder once; each run then overwrites one file in it, loads
 * that file into a fresh world and tears the result down.
 */
#include "fuzz/ContentFuzzing.h"

#include "app/GameTypes.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonTemplate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace {

// Where each kind's file goes and the name it loads by.
const char* assetName(ContentFuzzing::Kind kind) {
    switch (kind) {
        case ContentFuzzing::Kind::Template: return "templates/Fuzzed";
        case ContentFuzzing::Kind::Scene: return "scenes/fuzzed";
        case ContentFuzzing::Kind::Asset: return "assets/Fuzzed";
    }
    return "templates/Fuzzed";
}

const engine::TypeRegistry& types() {
    // Built on first use and shared by later runs.
    static const engine::TypeRegistry registry = [] {
        engine::TypeRegistry built;
        registerAllTypes(built);
        return built;
    }();
    return registry;
}

}  // namespace

ContentFuzzing& ContentFuzzing::instance() {
    static ContentFuzzing fuzzing;
    return fuzzing;
}

ContentFuzzing::ContentFuzzing() {
    engine::log::setLevel(engine::log::Level::Error);
    // The process id keeps parallel fuzzing processes out of each other's folders, and working on
    // a copy leaves the source content untouched.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("shopraid-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::filesystem::copy(SHOPRAID_CONTENT_DIR, root / "content", std::filesystem::copy_options::recursive);
    folder_ = (root / "content").string();
}

void ContentFuzzing::run(Kind kind, const std::uint8_t* data, std::size_t size) {
    const std::string name = assetName(kind);
    {
        // The inner block closes the file, which flushes the bytes before the loader reads them.
        std::ofstream out(folder_ + "/" + name + ".json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::World world;
    engine::ContentLibrary library(world, folder_, types());
    world.beginConstruction();
    engine::SceneObject& holder = world.createObject("[fuzz]");
    try {
        if (kind == Kind::Scene) {
            library.buildScene("fuzzed", &holder);
        } else if (auto* loaded = dynamic_cast<engine::JsonTemplate*>(&library.loadAsset(name))) {
            // Assets of other types have been loaded by now and get no build step.
            loaded->build(world, &holder);
        }
    } catch (const engine::ContentError&) {
        // Bad data refused with a message: what the loader must do.
    }
    // Reached after a refused build too, so objects already placed under the holder go with it.
    world.destroyImmediate(holder);
    world.endConstruction();
}
