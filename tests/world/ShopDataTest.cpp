/*
 * Checks that content validation refuses shop templates lacking a required part, with a message
 * that tells where the fault lies. Each case is the JSON of one root object; refusalOf wraps it in
 * a minimal project on disk, validates the whole of it and returns the error text. The test then
 * looks in that text for the template's path and for the object, component and field.
 */
#include "core/CoreTypes.h"
#include "engine/catalog/EngineTypes.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "flow/FlowTypes.h"
#include "model/ModelTypes.h"
#include "tests/support/TempFolder.h"
#include "ui/UiTypes.h"
#include "world/WorldTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A component name used in the cases has to be registered here, or the template would be refused
// for its unknown type instead of its missing field.
engine::TypeRegistry shopTypes() {
    engine::TypeRegistry types;
    engine::registerEngineTypes(types);
    game::registerCore(types);
    game::registerModel(types);
    game::registerUi(types);
    game::registerFlow(types);
    game::registerWorld(types);
    return types;
}

// The refusal of a content folder that holds one template, "templates/Bad", with this root.
std::string refusalOf(const std::string& root) {
    TempFolder folder;
    // Output streams do not create folders, so both must exist before the files are written.
    std::filesystem::create_directories(folder.file("templates"));
    std::filesystem::create_directories(folder.file("scenes"));
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before the library reads them.
    std::ofstream(folder.file("project.json")) << R"({ "scenes": ["Empty"] })";
    std::ofstream(folder.file("scenes/Empty.json")) << R"({ "type": "Scene", "objects": [] })";
    // The root is pasted in as it is, so it must be a whole JSON object; the final brace closes
    // the template around it.
    std::ofstream(folder.file("templates/Bad.json")) << R"({ "type": "Template", "root": )" << root << "}\n";
    const engine::TypeRegistry types = shopTypes();
    engine::World world;
    engine::ContentLibrary library(world, folder.file(""), types);
    try {
        library.validateAll();
    } catch (const engine::ContentError& error) {
        return error.what();
    }
    // This text contains neither the path nor an expected fragment, so a template that passes
    // validation fails both checks of its case.
    return "accepted";
}

}  // namespace

TEST(ShopData, ShopPiecesWithoutWhatTheyNeedAreRefusedNamingObjectComponentAndField) {
    struct Case {
        const char* what;
        const char* root;
        const char* expected;
    };
    // Nested objects are named by their path from the root, as in "Aisle/Can". Apart from the
    // missing part, a case supplies what its component needs, so that the expected field is the
    // one reported.
    const Case cases[] = {
        {"a rack without its goods container",
         R"({ "name": "Shelf", "components": [ { "type": "BoxCollider" }, { "type": "Rack", "_parentCollider": "" } ] })",
         R"(object "Shelf", component "Rack", field "_thingsContainer")"},
        {"a rack without its collider",
         R"({ "name": "Shelf", "components": [ { "type": "Rack", "_thingsContainer": "Goods" } ],
              "children": [ { "name": "Goods" } ] })",
         R"(object "Shelf", component "Rack", field "_parentCollider")"},
        {"a good without a rigid body",
         R"({ "name": "Aisle", "children": [ { "name": "Can", "components": [ { "type": "BoxCollider" }, { "type": "Thing" } ] } ] })",
         R"(object "Aisle/Can", component "Thing", field "_body")"},
        {"a pickup without its drop spot",
         R"({ "name": "Car", "components": [ { "type": "TakerThings", "_trigger": "Zone" } ],
              "children": [ { "name": "Zone", "components": [ { "type": "BoxCollider", "isTrigger": true }, { "type": "StayTrigger" } ] } ] })",
         R"(object "Car", component "TakerThings", field "_destPoint")"},
        {"a level without its spawn point", R"({ "name": "Level 1", "components": [ { "type": "Level" } ] })",
         R"(object "Level 1", component "Level", field "_heroSpawnPoint")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = refusalOf(c.root);
        EXPECT_NE(message.find("templates/Bad.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}
