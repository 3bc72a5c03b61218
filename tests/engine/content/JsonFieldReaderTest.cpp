/*
 * Checks how JsonFieldReader copies a JSON object into the fields that a class lists in
 * describe(), with Mover as the target. The fixture's read() runs one reader over one Mover and
 * turns a ContentError into text, so an empty string means success and a refusal can be compared
 * word for word. Asset fields are loaded at once through the library, from the shop folder.
 * References to scene objects are only collected in a list, with the path, the type they need and
 * the place they came from.
 */
#include "TestTypes.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFieldReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

using namespace engine;
using namespace contenttest;
using nlohmann::json;

namespace {

class JsonFieldReaderTest : public ::testing::Test {
protected:
    JsonFieldReaderTest() { registerTestTypes(types); }

    // Reads `fields` into `mover`; returns the error message, empty when the read succeeds.
    std::string read(const json& fields) {
        try {
            // "test" is the place name that starts each message. Passing the list is what permits
            // scene references at all; the last test passes null instead.
            JsonFieldReader reader(fields, "test", library, &references);
            reader.read(mover);
            return "";
        } catch (const ContentError& failure) {
            return failure.what();
        }
    }

    TypeRegistry types;
    World world;
    ContentLibrary library{world, std::filesystem::path(SHOPRAID_SOURCE_DIR) / "tests/engine/content/data/shop", types};
    // Entries add up over several reads in one test. Each test gets a new fixture, so it starts
    // empty.
    std::vector<JsonFieldReader::Reference> references;
    // Belongs to no scene object: reading fields needs only describe(). Values from one read stay
    // in place for the next.
    Mover mover;
};

}  // namespace

TEST_F(JsonFieldReaderTest, FillsEveryKindOfField) {
    const json fields = json::parse(R"({
        "_flag": true, "_count": -3, "_speed": 2.5, "_label": "fast",
        "_aim": [1, 2], "_offset": [1, 2, 3], "_turn": [0, 90, 0], "_tint": "#ff800040",
        "_gait": "Crawl", "_tuning": {"_gain": 0.5, "_steps": 4},
        "_points": [[0, 0, 0], [1, 1, 1]], "_stats": "Stats", "_prefab": "characters/Ragdoll",
        "_target": "Body/Head", "_body": "."
    })");
    // Stops the test on an error, since the checks below would only report fields that were not
    // reached.
    ASSERT_EQ(read(fields), "");
    EXPECT_TRUE(mover._flag);
    EXPECT_EQ(mover._count, -3);
    EXPECT_FLOAT_EQ(mover._speed, 2.5f);
    EXPECT_EQ(mover._label, "fast");
    EXPECT_EQ(mover._aim, Vec2(1, 2));
    EXPECT_EQ(mover._offset, Vec3(1, 2, 3));
    // Compared by the angle between the two rotations, with a small tolerance, because the
    // quaternion parts come out of rounded trigonometry.
    EXPECT_LT(angleBetween(mover._turn, fromEuler({0, 90, 0})), 0.01f);
    // "#ff800040" is read in pairs of hex digits: ff is 255 and gives 1, 80 is 128, and the
    // optional fourth pair 40 is 64, the alpha.
    EXPECT_FLOAT_EQ(mover._tint.r, 1);
    EXPECT_FLOAT_EQ(mover._tint.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(mover._tint.a, 64 / 255.0f);
    // Text is matched against kGaitNames, where "Crawl" stands at index 2, the value of
    // Gait::Crawl. The names must keep the order of the enum.
    EXPECT_EQ(mover._gait, Gait::Crawl);
    EXPECT_FLOAT_EQ(mover._tuning._gain, 0.5f);
    EXPECT_EQ(mover._tuning._steps, 4);
    ASSERT_EQ(mover._points.size(), 2u);
    EXPECT_EQ(mover._points[1], Vec3(1));
    EXPECT_EQ(mover._stats.get(), &library.load<Stats>("Stats"));
    EXPECT_EQ(mover._prefab.get(), &library.load<Template>("characters/Ragdoll"));

    // References wait for their tree, with the path and the type they need.
    ASSERT_EQ(references.size(), 2u);
    // The order is that of Mover::describe(), _target before _body. It cannot come from the JSON,
    // because nlohmann's json sorts object keys by name and would put "_body" first.
    EXPECT_EQ(references[0].path, "Body/Head");
    EXPECT_EQ(references[0].typeName, "SceneObject");
    EXPECT_EQ(references[1].path, ".");
    EXPECT_EQ(references[1].typeName, "Body");
    // The same wording as the start of an error message, so a reference that fails later can still
    // name its field.
    EXPECT_EQ(references[1].where, "test, field \"_body\"");
}

TEST_F(JsonFieldReaderTest, AbsentFieldsKeepTheirValues) {
    // Neither value is the member's default, so a reader that reset absent fields would be
    // noticed. This holds for lists too: the one point is neither cleared nor added to.
    mover._speed = 7;
    mover._points = {Vec3(5)};
    ASSERT_EQ(read(json::parse(R"({"_count": 1})")), "");
    EXPECT_FLOAT_EQ(mover._speed, 7);
    ASSERT_EQ(mover._points.size(), 1u);
    EXPECT_EQ(mover._points[0], Vec3(5));
}

TEST_F(JsonFieldReaderTest, QuaternionAndColourForms) {
    // The quaternion is scaled to unit length: w = 2 with zeros elsewhere becomes w = 1, the
    // identity. A colour of three channels gets alpha 1.
    ASSERT_EQ(read(json::parse(R"({"_turn": {"x": 0, "y": 0, "z": 0, "w": 2}, "_tint": [0.5, 0.25, 0]})")), "");
    EXPECT_EQ(mover._turn, identityRotation());
    EXPECT_EQ(mover._tint, (Color{0.5f, 0.25f, 0, 1}));
}

TEST_F(JsonFieldReaderTest, RefusesWrongValuesNamingTheField) {
    struct Case {
        const char* fields;
        std::string message;
    };
    // The message for a missing asset contains its full path, so the expected text has to be put
    // together at run time.
    const std::string nope =
        (std::filesystem::path(SHOPRAID_SOURCE_DIR) / "tests/engine/content/data/shop/Nope.json").generic_string();
    // Each entry breaks one rule. 3000000000 is whole but above the int maximum of 2147483647, and
    // "#12345" has five digits where six or eight are needed. Nested places are spelled out, as in
    // "_tuning._gian" for a record and "_points[1]" for the second list element. The last message
    // lists all of Mover's fields in describe() order, so a new field there has to be added here
    // as well.
    const Case cases[] = {
        {R"({"_speed": "heavy"})", R"(test, field "_speed": expected a number, got "heavy")"},
        {R"({"_speed": true})", R"(test, field "_speed": expected a number, got true)"},
        {R"({"_count": 1.5})", R"(test, field "_count": expected a whole number, got 1.5)"},
        {R"({"_count": 3000000000})",
         R"(test, field "_count": expected a whole number that fits in an int, got 3000000000)"},
        {R"({"_flag": 1})", R"(test, field "_flag": expected true or false, got 1)"},
        {R"({"_label": 3})", R"(test, field "_label": expected a text, got 3)"},
        {R"({"_aim": [1, 2, 3]})", R"(test, field "_aim": expected [x, y], got [1,2,3])"},
        {R"({"_offset": [1, 2]})", R"(test, field "_offset": expected [x, y, z], got [1,2])"},
        {R"({"_offset": [1, "2", 3]})", R"(test, field "_offset": expected [x, y, z], got [1,"2",3])"},
        {R"({"_turn": {"x": 0, "y": 0, "z": 0, "w": 0}})",
         R"(test, field "_turn": a rotation quaternion cannot be zero)"},
        {R"({"_turn": {"x": 0, "y": 0, "z": 0}})",
         R"(test, field "_turn": expected Euler degrees [x, y, z] or a quaternion {"x", "y", "z", "w"}, got an object)"},
        {R"({"_tint": "#12345"})",
         R"(test, field "_tint": expected a colour [r, g, b], [r, g, b, a] or "#rrggbb[aa]", got "#12345")"},
        {R"({"_tint": "#gg0000"})",
         R"(test, field "_tint": expected a colour [r, g, b], [r, g, b, a] or "#rrggbb[aa]", got "#gg0000")"},
        {R"({"_tint": [255, 0, 0]})", R"(test, field "_tint": colour channels go from 0 to 1, got [255,0,0])"},
        {R"({"_gait": "Fly"})", R"(test, field "_gait": expected one of "Walk", "Run", "Crawl", got "Fly")"},
        {R"({"_gait": 1})", R"(test, field "_gait": expected one of "Walk", "Run", "Crawl", got 1)"},
        {R"({"_tuning": 3})", R"(test, field "_tuning": expected an object, got 3)"},
        {R"({"_tuning": {"_gian": 1}})",
         R"(test, field "_tuning._gian": unknown field (the fields are _gain, _steps))"},
        {R"({"_points": [[0, 0, 0], [1, 1]]})", R"(test, field "_points[1]": expected [x, y, z], got [1,1])"},
        {R"({"_points": {"a": 1}})", R"(test, field "_points": expected a list, got an object)"},
        {R"({"_target": 5})",
         R"(test, field "_target": expected the path of an object ("Body/Hips", "." for the root), got 5)"},
        {R"({"_stats": "Nope"})", R"(test, field "_stats": unknown asset "Nope": there is no file )" + nope},
        {R"({"_stats": "../Stats"})",
         R"(test, field "_stats": "../Stats" is not an asset name (a path below the content folder, without ".json"))"},
        {R"({"_stats": "Colors"})", R"(test, field "_stats": asset "Colors" is a Palette, expected a Stats)"},
        {R"({"_prefab": "Stats"})", R"(test, field "_prefab": asset "Stats" is a Stats, expected a Template)"},
        {R"({"_sped": 1})",
         R"(test, field "_sped": unknown field (the fields are _flag, _count, _speed, _label, _aim, _offset, _turn, _tint, _gait, _target, _body, _tuning, _points, _stats, _prefab))"},
    };
    // All cases write to the same Mover, which does no harm because only the messages are
    // compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(read(json::parse(c.fields)), c.message);
    }
}

TEST_F(JsonFieldReaderTest, DataAssetsCannotHoldSceneReferences) {
    const json fields = json::parse(R"({"_target": "Hero"})");
    // Built by hand because read() passes a list. The null list says that the fields belong to
    // something outside a scene; "Hero" is a well-formed path, so the refusal comes from the
    // missing list alone.
    JsonFieldReader reader(fields, "asset", library, nullptr);
    try {
        reader.read(mover);
        FAIL() << "the reference was accepted";
    } catch (const ContentError& failure) {
        // what() returns a character pointer, so the STREQ form is needed to compare the text and
        // not the addresses.
        EXPECT_STREQ(failure.what(), R"(asset, field "_target": a data asset cannot refer to scene objects)");
    }
}
