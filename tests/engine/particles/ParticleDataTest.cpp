/*
 * Checks how burst settings are read from JSON: preset values, single fields, colours, enum names
 * and refusals. A helper parses a piece of text and runs the field reader over the fixture's
 * burst, returning the error message or an empty string, and the tests then inspect the burst's
 * settings. The preset type has to be registered before a preset is first loaded, and the object
 * stays inactive while its burst is filled so that nothing plays early.
 */
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleBurst.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

using namespace engine;
using nlohmann::json;

namespace {

// Fills a burst on an inactive object from JSON, as the content loader does before the burst's
// creation hook runs.
class ParticleDataTest : public ::testing::Test {
protected:
    // Runs after the members are built but before a test reads anything, which is early enough to
    // register the preset type and to keep the burst from playing half-filled.
    ParticleDataTest() {
        types.addAsset<ParticlePreset>("ParticlePreset");
        object.setActive(false);
    }

    // The error message, empty when the data reads.
    std::string read(const char* text) {
        // Only ContentError becomes a returned message. Malformed JSON throws a different
        // exception from json::parse, which escapes and fails the test, so a typo in a test's text
        // can't pass for a refusal.
        try {
            std::vector<JsonFieldReader::Reference> references;
            const json fields = json::parse(text);
            JsonFieldReader reader(fields, "effects/Heal.json", library, &references);
            reader.read(burst);
            return "";
        } catch (const ContentError& failure) {
            return failure.what();
        }
    }

    // `library` is constructed from `types` and `world`, so both must stay declared above it.
    TypeRegistry types;
    World world;
    ContentLibrary library{world, std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content", types};
    SceneObject& object = world.createObject("heal");
    ParticleBurst& burst = object.addComponent<ParticleBurst>();
};

TEST_F(ParticleDataTest, APresetGivesItsValuesAndTheFieldsAfterItRefineThem) {
    ASSERT_EQ(read(R"({"_preset": "particles/heal", "_count": 3, "_mesh": "box", "_lifetime": [0.2, 0.4],
                       "_startColor": "#ff0000ff", "_playOnEnable": false})"),
              "");
    // On an inactive object isPlaying() would be false anyway; activating it is what puts
    // `_playOnEnable` to the test.
    object.setActive(true);
    // Fields absent from the JSON are compared with the loaded preset rather than with fixed
    // numbers, so retuning the preset doesn't break the test.
    const ParticleSettings& heal = library.load<ParticlePreset>("particles/heal").settings();
    const ParticleSettings& s = burst.settings();
    EXPECT_EQ(s._count, 3);
    EXPECT_EQ(s._mesh, ParticleMesh::Box);
    EXPECT_EQ(s._lifetime, Vec2(0.2f, 0.4f));
    // The hex pairs are red, green, blue and alpha, with ff read as 1.
    EXPECT_EQ(s._startColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(s._rate, heal._rate);
    EXPECT_EQ(s._space, heal._space);
    EXPECT_EQ(s._endColor, heal._endColor);
    EXPECT_FALSE(burst.playOnEnable());
    EXPECT_FALSE(burst.isPlaying());
}

TEST_F(ParticleDataTest, EveryFieldReadsByItsName) {
    ASSERT_EQ(read(R"({"_count": 2, "_burstInterval": 0.5, "_rate": 4, "_duration": 3, "_maxParticles": 9,
        "_lifetime": [1, 2], "_speed": [3, 4], "_spread": "sphere", "_direction": [1, 0, 0], "_coneAngle": 15,
        "_startRadius": 0.5, "_gravityFactor": 2, "_spin": 90, "_startSize": 0.3, "_endSize": 0.1,
        "_startColor": "#00ff00ff", "_endColor": "#0000ffff", "_mesh": "box", "_space": "local"})"),
              "");
    const ParticleSettings& s = burst.settings();
    EXPECT_EQ(s._count, 2);
    EXPECT_EQ(s._burstInterval, 0.5f);
    EXPECT_EQ(s._rate, 4);
    EXPECT_EQ(s._duration, 3);
    EXPECT_EQ(s._maxParticles, 9);
    EXPECT_EQ(s._lifetime, Vec2(1, 2));
    EXPECT_EQ(s._speed, Vec2(3, 4));
    EXPECT_EQ(s._spread, ParticleSpread::Sphere);
    EXPECT_EQ(s._direction, Vec3(1, 0, 0));
    EXPECT_EQ(s._coneAngle, 15);
    EXPECT_EQ(s._startRadius, 0.5f);
    EXPECT_EQ(s._gravityFactor, 2);
    EXPECT_EQ(s._spin, 90);
    EXPECT_EQ(s._startSize, 0.3f);
    EXPECT_EQ(s._endSize, 0.1f);
    EXPECT_EQ(s._startColor, (Color{0, 1, 0, 1}));
    EXPECT_EQ(s._endColor, (Color{0, 0, 1, 1}));
    EXPECT_EQ(s._mesh, ParticleMesh::Box);
    EXPECT_EQ(s._space, ParticleSpace::Local);
}

TEST_F(ParticleDataTest, TheGamesPresetsHoldNoValueOutOfRange) {
    // Created before the presets load, so a warning logged during loading counts too. The result
    // of corrected() is dropped because only its warnings matter here.
    log::Capture capture;
    for (const char* name : {"particles/punch-hit", "particles/rack-break", "particles/heal", "particles/fireworks"}) {
        library.load<ParticlePreset>(name).settings().corrected(name);
    }
    EXPECT_EQ(capture.count(log::Level::Warn), 0u);
}

TEST_F(ParticleDataTest, AnUnknownPresetOrShapeIsRefusedNamingTheField) {
    // An empty result, meaning the data was accepted, contains neither word, so these searches
    // also prove that the read was refused.
    const std::string preset = read(R"({"_preset": "particles/confetti"})");
    EXPECT_NE(preset.find("_preset"), std::string::npos) << preset;
    EXPECT_NE(preset.find("confetti"), std::string::npos) << preset;
    const std::string mesh = read(R"({"_mesh": "capsule"})");
    EXPECT_NE(mesh.find("_mesh"), std::string::npos) << mesh;
}

}  // namespace
