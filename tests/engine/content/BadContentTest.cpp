/*
 * Feeds the content loader one broken file at a time and checks the exact message it is refused
 * with. A table holds the file, its text and the expected message. For a row, the test writes a
 * small valid content folder, puts the bad file in or over it, and runs validateAll, which must
 * throw a ContentError. The world and the type registry are shared by the rows, so a refused file
 * must also leave no objects behind.
 */
#include "TempContent.h"
#include "TestTypes.h"

#include "engine/content/ContentLibrary.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace contenttest;

namespace {

// One row is one fault. The message is compared as a whole, so rewording an error in the loader
// means changing its row here.
struct BadFile {
    // Relative to the content folder. It may name a file of the valid set, such as
    // scenes/Main.json, which the bad text then replaces.
    const char* file;
    // References inside a template are paths below its root, such as "Body/Hips". In a scene they
    // start with a root object's name, as in "Hero/Body/Hips", and are refused when two roots
    // share that name. Assets are named by their path without ".json".
    const char* text;
    // The whole message after the content folder's path and '/'.
    const char* message;
};

// "Body" is both an object's name and a component type here. In an override the outer key is the
// object path and the inner one the component, so "Body/Hips" with "Body" finds its target, while
// "Body" with "Body" fails: that object has no components.
constexpr const char* kRagdoll = R"({"type": "Template", "root": {"name": "Ragdoll", "children": [
    {"name": "Body", "children": [{"name": "Hips", "components": [{"type": "Body"}]}]}]}})";

const BadFile kBadFiles[] = {
    {"templates/hero.json", "{\n  \"type\": \"Template\",\n  \"root\": {\"name\": \"Hero\",}\n}",
     R"(templates/hero.json: line 3, column 27: syntax error while parsing object key - unexpected '}'; expected string literal)"},
    {"templates/hero.json", R"({"root": {"name": "Hero"}})",
     R"(templates/hero.json: missing "type" ("Template", "Scene" or an asset type))"},
    {"templates/hero.json", R"({"type": "Templat", "root": {"name": "Hero"}})",
     R"(templates/hero.json: unknown asset type "Templat")"},
    {"templates/hero.json", R"({"type": "Template", "root": {"name": "Hero", "name": "Other"}})",
     R"(templates/hero.json: key "name" appears twice in one object, at "root.name")"},
    {"templates/hero.json",
     R"({"type": "Template", "root": {"name": "Hero", "components": [{"type": "Body", "_mass": 1e400}]}})",
     R"(templates/hero.json: line 1, column 92, at "root.components[0]._mass": number overflow parsing '1e400')"},
    {"templates/hero.json",
     R"({"type": "Template", "root": {"name": "Hero", "components": [{"type": "Body", "_mass": 1e39}]}})",
     R"(templates/hero.json: object "Hero", component "Body", field "_mass": the number 1e+39 is beyond the range of a float)"},
    {"templates/hero.json",
     R"({"type": "Template", "root": {"name": "Hero", "components": [{"type": "Mover", "_offset": [0, -1e39, 0]}]}})",
     R"(templates/hero.json: object "Hero", component "Mover", field "_offset": the number -1e+39 is beyond the range of a float)"},
    {"templates/hero.json", R"({"type": "Template", "root": {"name": "Hero", "components": [{"type": "RigidBody"}]}})",
     R"(templates/hero.json: object "Hero", component "RigidBody": unknown component type)"},
    {"templates/hero.json", R"({"type": "Template", "root": {"name": "Hero", "components": [{"_mass": 1}]}})",
     R"(templates/hero.json: object "Hero", component [0]: missing "type")"},
    {"templates/hero.json",
     R"({"type": "Template", "root": {"name": "Hero", "children": [{"name": "Body", "children": [
         {"name": "Hips", "components": [{"type": "Body", "_mass": "heavy"}]}]}]}})",
     R"(templates/hero.json: object "Hero/Body/Hips", component "Body", field "_mass": expected a number, got "heavy")"},
    {"templates/hero.json",
     R"({"type": "Template", "root": {"name": "Hero", "components": [{"type": "Body", "mass": 2}]}})",
     R"(templates/hero.json: object "Hero", component "Body", field "mass": unknown field (the fields are type, enabled, _mass))"},
    {"templates/hero.json",
     R"({"type": "Template", "root": {"name": "Hero", "components": [{"type": "Mover", "_offset": [1, 2]}]}})",
     R"(templates/hero.json: object "Hero", component "Mover", field "_offset": expected [x, y, z], got [1,2])"},
    {"templates/hero.json", R"({"type": "Template", "root": {"name": "Hero", "colour": "red"}})",
     R"(templates/hero.json: object "Hero", field "colour": unknown field (the fields are name, components, children, active, layer, tag, position, rotation, scale))"},
    {"templates/hero.json", R"({"type": "Template", "root": {"name": "Hero", "layer": 32}})",
     R"(templates/hero.json: object "Hero", field "layer": expected a layer from 0 to 31, got 32)"},
    {"templates/hero.json", R"({"type": "Template", "root": {"name": "Hero", "children": [{"position": [0, 1, 0]}]}})",
     R"(templates/hero.json: a child of "Hero": missing "name")"},
    {"templates/hero.json", R"({"type": "Template", "root": {"name": "Hero", "position": [0, 1, 0]}})",
     R"(templates/hero.json: the root has a "position"; a template's root is placed where it is instantiated)"},
    {"templates/hero.json",
     R"({"type": "Template", "root": {"name": "Hero", "components": [{"type": "Mover", "_body": "Body/Hips"}]}})",
     R"(templates/hero.json: object "Hero", component "Mover", field "_body": no object "Body/Hips" below the root)"},
    {"templates/hero.json",
     R"({"type": "Template", "root": {"name": "Hero", "components": [{"type": "Mover", "_body": "."}]}})",
     R"(templates/hero.json: object "Hero", component "Mover", field "_body": object "." has no Body)"},
    {"templates/hero.json",
     R"({"type": "Template", "root": {"name": "Hero", "components": [{"type": "Mover", "_stats": "Defs"}]}})",
     R"(templates/hero.json: object "Hero", component "Mover", field "_stats": unknown asset "Defs": there is no file @/Defs.json)"},
    {"templates/hero.json", R"({"type": "Template", "root": {"instance": "characters/Ragdol", "name": "Hero"}})",
     R"(templates/hero.json: object "Hero", field "instance": unknown asset "characters/Ragdol": there is no file @/characters/Ragdol.json)"},
    {"templates/hero.json",
     R"({"type": "Template", "root": {"instance": "characters/Ragdoll", "name": "Hero",
         "overrides": {"Body/Hip": {"Body": {"_mass": 9}}}}})",
     R"(templates/hero.json: object "Hero", field "overrides": no object "Body/Hip" in the instance)"},
    {"templates/hero.json",
     R"({"type": "Template", "root": {"instance": "characters/Ragdoll", "name": "Hero",
         "overrides": {"Body/Hips": {"Body": {"_mass": "heavy"}}}}})",
     R"(templates/hero.json: object "Hero/Body/Hips", component "Body", field "_mass": expected a number, got "heavy")"},
    {"templates/hero.json",
     R"({"type": "Template", "root": {"instance": "characters/Ragdoll", "name": "Hero",
         "overrides": {"Body": {"Body": {"_mass": 9}}}}})",
     R"(templates/hero.json: object "Hero/Body", component "Body": the object has no such component to override)"},
    {"templates/hero.json",
     R"({"type": "Template", "root": {"name": "Hero", "children": [{"instance": "templates/hero"}]}})",
     R"(templates/hero.json: object "Hero/templates/hero", field "instance": template "templates/hero" would contain itself)"},
    {"Defs.json", R"({"type": "Stats", "_levels": [{"_price": 10}, {"_price": 2.5}]})",
     R"(Defs.json: asset "Defs", field "_levels[1]._price": expected a whole number, got 2.5)"},
    {"scenes/Main.json",
     R"({"type": "Scene", "objects": [{"instance": "characters/Ragdoll", "name": "Hero"},
         {"name": "Camera", "components": [{"type": "Mover", "_target": "Body/Hips"}]}]})",
     R"(scenes/Main.json: object "Camera", component "Mover", field "_target": no object "Body/Hips" in the scene (paths start with a root object's name))"},
    {"scenes/Main.json",
     R"({"type": "Scene", "objects": [{"instance": "characters/Ragdoll", "name": "Hero"},
         {"instance": "characters/Ragdoll", "name": "Hero"},
         {"name": "Camera", "components": [{"type": "Mover", "_target": "Hero/Body/Hips"}]}]})",
     R"(scenes/Main.json: object "Camera", component "Mover", field "_target": the scene has 2 root objects named "Hero", so the path "Hero/Body/Hips" could mean any of them)"},
    {"scenes/Main.json", R"({"type": "Template", "root": {"name": "Main"}})",
     R"(scenes/Main.json: files in the scenes folder are scenes; expected "type": "Scene", got "Template")"},
    {"project.json", R"({"scenes": ["Main", "Shop"]})", R"(project.json: scene "Shop" has no file @/scenes/Shop.json)"},
};

}  // namespace

TEST(BadContentTest, EachBadFileIsRefusedWithOneMessage) {
    TypeRegistry types;
    registerTestTypes(types);
    // Outlives the library of each row, so objects left over from a refused file would show in the
    // root count at the end of the loop.
    World world;
    for (const BadFile& bad : kBadFiles) {
        // Adds the row's message to a failure, which tells the rows apart as they share the same
        // checks.
        SCOPED_TRACE(bad.message);
        // Created anew for each row, so that a bad file is checked against the valid set and not
        // together with the files of earlier rows.
        TempContent content;
        content.write("project.json", R"({"scenes": ["Main"]})");
        content.write("scenes/Main.json", R"({"type": "Scene", "objects": []})");
        // The instance rows refer to this template; "characters/Ragdol" in the table misses it by
        // one letter on purpose.
        content.write("characters/Ragdoll.json", kRagdoll);
        // Written last, because rows for project.json and scenes/Main.json have to replace the
        // valid files from above.
        content.write(bad.file, bad.text);
        // The generic form has forward slashes on Windows too, matching the '/' in the expected
        // messages.
        const std::string folder = content.folder().generic_string();
        std::string expected = folder + "/" + bad.message;
        // Puts the folder in for the mark: "there is no file @/Defs.json" becomes the full path
        // with the folder in front.
        for (std::size_t at = expected.find('@'); at != std::string::npos; at = expected.find('@')) {
            expected.replace(at, 1, folder);
        }

        ContentLibrary library(world, content.folder(), types);
        try {
            // No other file refers to templates/hero.json, so validateAll has to find the files in
            // the folder itself and not just follow references from the scenes.
            library.validateAll();
            // Reached when nothing was thrown. The failure is not fatal, so the remaining rows
            // still run.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& failure) {
            EXPECT_EQ(failure.what(), expected);
        }
        // Nothing of the refused content stays in the world.
        EXPECT_EQ(world.activeScene().rootCount(), 0u);
    }
}
