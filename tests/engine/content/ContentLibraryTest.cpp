/*
 * Checks that content folders load through ContentLibrary, that broken ones are refused with exact
 * messages, and that TypeRegistry keeps names unique. Most cases read the checked-in shop folder,
 * while cases that need a faulty or varied project write their own with TempContent. Direct loads
 * report a failure as a ContentError, whose text is compared; a scene built through the World
 * reports it as a logged error and a false result instead. A World with a scene builder is
 * therefore the second path into the same library.
 */
#include "TempContent.h"
#include "TestTypes.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using namespace contenttest;

namespace {

// Both components append here and nothing clears it, so the exact comparison at the end of the
// registry test relies on a single frame having run them.
std::vector<std::string> frameOrder;

// Created first, but runs first by its execution order.
struct Early : Component {
    // Late declares no order of its own. The test adds Late to the object before Early, so only
    // this value can put "early" in front.
    static constexpr int kExecutionOrder = -10;
    void onFrame() override { frameOrder.push_back("early"); }
};

struct Late : Component {
    void onFrame() override { frameOrder.push_back("late"); }
};

// Built from the source directory, so the tests do not depend on the working directory they are
// started from.
const std::filesystem::path kShop = std::filesystem::path(SHOPRAID_SOURCE_DIR) / "tests/engine/content/data/shop";

class ContentLibraryTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the library is constructed while the registry
    // is still empty. The types only have to be present by the time a test loads something.
    ContentLibraryTest() { registerTestTypes(types); }

    // Gives the message of a refused load, or an empty text when the load succeeds. Only
    // ContentError is caught; another exception type leaves the helper and fails the test.
    std::string loadError(const std::function<void()>& load) {
        try {
            load();
            return "";
        } catch (const ContentError& failure) {
            return failure.what();
        }
    }

    World world;
    TypeRegistry types;
    // Declared last because it is constructed from the world and the registry, which also makes it
    // the first of the three to be destroyed.
    ContentLibrary library{world, kShop, types};
};

}  // namespace

TEST_F(ContentLibraryTest, DataAssetsLoadOnceByName) {
    Stats& stats = library.load<Stats>("Stats");
    // Addresses are compared, not contents: a second load by the same name must hand back the same
    // object.
    EXPECT_EQ(&stats, &library.load<Stats>("Stats"));
    EXPECT_EQ(stats.name(), "Stats");
    EXPECT_EQ(stats._icon, "coin");
    ASSERT_EQ(stats._levels.size(), 2u);
    EXPECT_EQ(stats._levels[1]._price, 25);
    EXPECT_FLOAT_EQ(stats._levels[0]._value, 1.5f);
    // Two assets that name each other.
    ASSERT_TRUE(stats._next);
    EXPECT_EQ(stats._next->_icon, "gem");
    // The links form a ring, Stats to the "gem" asset and back to the very same Stats object. A
    // loader that read the file again for each name would not come to an end here.
    EXPECT_EQ(stats._next->_next.get(), &stats);
    EXPECT_EQ(library.load<Palette>("Colors")._colors.size(), 2u);
    // The library can be found from its world although the test does nothing beyond constructing
    // it with that world.
    EXPECT_EQ(ContentLibrary::of(world), &library);
}

TEST_F(ContentLibraryTest, UnknownNamesAndWrongTypesAreClearErrors) {
    // Messages are compared whole. The expected paths go through generic_string(), which gives
    // forward slashes on every platform.
    EXPECT_EQ(loadError([&] { library.load<Stats>("Missing"); }),
              "unknown asset \"Missing\": there is no file " + (kShop / "Missing.json").generic_string());
    EXPECT_EQ(loadError([&] { library.load<Palette>("Stats"); }),
              "asset \"Stats\" (" + (kShop / "Stats.json").generic_string() + ") is a Stats, not a Palette");
    EXPECT_EQ(loadError([&] { library.load<Template>("Colors"); }),
              "asset \"Colors\" (" + (kShop / "Colors.json").generic_string() + ") is a Palette, not a Template");
    EXPECT_EQ(loadError([&] { library.buildScene("Nowhere"); }),
              "unknown scene \"Nowhere\": there is no file " + (kShop / "scenes/Nowhere.json").generic_string());
}

TEST_F(ContentLibraryTest, ScenesBuildThroughTheWorld) {
    // The order matters as well as the names, because the first entry is the scene loaded below.
    ASSERT_EQ(library.sceneNames(), (std::vector<std::string>{"Main", "Empty"}));
    // The world knows nothing of content files by itself; it needs the builder before a scene can
    // be loaded by name.
    world.setSceneBuilder(library.sceneBuilder());
    ASSERT_TRUE(world.loadSceneNow(library.sceneNames().front()));
    EXPECT_EQ(world.activeScene().name(), "Main");
    EXPECT_EQ(world.activeScene().rootCount(), 3u);

    SceneObject* hero = world.findObject("Hero");
    SceneObject* guard = world.findObject("Guard");
    SceneObject* director = world.findObject("Director");
    ASSERT_TRUE(hero && guard && director);
    EXPECT_EQ(hero->position(), Vec3(0, 0, 2));
    // The same path inside two instances gives 9 for one and 20 for the other, so a value set for
    // one instance must not reach its neighbour.
    EXPECT_FLOAT_EQ(hero->find("Body/Hips")->getComponent<Body>()->_mass, 9);
    EXPECT_FLOAT_EQ(guard->find("Body/Hips")->getComponent<Body>()->_mass, 20);
    EXPECT_NEAR(headingDegrees(guard->rotation()), 90, 1e-3);
    // An override inside a scene still names objects from the instance's root.
    EXPECT_EQ(guard->getComponent<Mover>()->_target.get(), guard->find("Body/Hips"));

    // Scene references start with a root object's name.
    const Mover* mover = director->getComponent<Mover>();
    // The Director's handles lead into two other root objects, one to an object and one to a
    // component, so they can be resolved only once those trees exist.
    EXPECT_EQ(mover->_target.get(), hero->find("Body/Hips"));
    EXPECT_EQ(mover->_body.get(), guard->find("Body/Hips")->getComponent<Body>());
    EXPECT_EQ(mover->_stats.get(), &library.load<Stats>("Stats"));
    EXPECT_TRUE(mover->isActiveAndEnabled());

    // Unlike loadSceneNow(), this request is checked only after a frame has run, and by then the
    // old scene's objects must be gone.
    world.loadScene("Empty");
    world.runFrame(1.0 / 60);
    EXPECT_EQ(world.findObject("Hero"), nullptr);
}

TEST_F(ContentLibraryTest, ABadSceneIsALoggedErrorAndARefusedLoad) {
    TempContent content;
    content.write("project.json", R"({"scenes": ["Broken"]})");
    content.write("scenes/Broken.json",
                  R"({"type": "Scene", "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    ContentLibrary broken(world, content.folder(), types);
    world.setSceneBuilder(broken.sceneBuilder());
    // Has to exist before the load, since it is what collects the error logged during it.
    log::Capture capture;
    EXPECT_FALSE(world.loadSceneNow("Broken"));
    EXPECT_TRUE(capture.contains(log::Level::Error, (content.folder() / "scenes/Broken.json").generic_string() +
                                                        ": object \"A\", component \"Nope\": unknown component type"));
    // Object "A" is valid up to its unknown component, so this shows that a half-built scene is
    // not left in the world.
    EXPECT_EQ(world.findObject("A"), nullptr);
}

TEST_F(ContentLibraryTest, ValidationBuildsEverythingAndLeavesNoTrace) {
    SceneObject& existing = world.createObject("Existing");
    // The counter is static and other tests raise it too, so the test compares with a starting
    // value instead of zero. An unchanged count means validation built Movers without running
    // onCreate.
    const int createdBefore = Mover::createCount;
    library.validateAll();
    EXPECT_EQ(Mover::createCount, createdBefore);
    EXPECT_EQ(world.activeScene().rootCount(), 1u);
    // Besides the count, the identity is checked: the one root left must be the object that was
    // there before.
    EXPECT_EQ(&world.activeScene().root(0), &existing);
}

TEST(TypeRegistryTest, ComponentsKeepTheirHooksAndOrderAndNamesAreUnique) {
    TypeRegistry types;
    types.addComponent<Late>("Late");
    types.addComponent<Early>("Early");
    {
        log::Capture capture;
        // Tries to take a name that is already in use; the first registration has to survive this.
        types.addComponent<Early>("Late");
        EXPECT_TRUE(capture.contains(log::Level::Error,
                                     "content type 'Late' is registered twice; the first registration stays"));
    }
    World world;
    SceneObject& object = world.createObject("A");
    // findComponent() returns a callable that adds the component to the given object. For an
    // unknown name it is null, so it must not be called unchecked.
    Component& late = types.findComponent("Late")(object);
    types.findComponent("Early")(object);
    EXPECT_TRUE(types.isComponentOf(late, "Late"));
    EXPECT_FALSE(types.isComponentOf(late, "Early"));
    EXPECT_EQ(types.findComponent("Nope"), nullptr);
    world.runFrame(1.0 / 60);
    // Also proves which registration won: had the second "Late" replaced the first, both entries
    // would read "early".
    EXPECT_EQ(frameOrder, (std::vector<std::string>{"early", "late"}));
}

TEST_F(ContentLibraryTest, TheProjectNamesTheGamesTitleAndStoreFolderOrLeavesThemEmpty) {
    struct Case {
        // Pasted in right after the opening brace, so it must be empty or end with a comma. An
        // entry with a refusal leaves the two expected values unused.
        const char* extra;
        const char* title;
        const char* storeFolder;
        const char* refusal;
    };
    const Case cases[] = {
        {R"("title": "Shop Raid", "storeFolder": "shopraid",)", "Shop Raid", "shopraid", nullptr},
        {"", "", "", nullptr},
        {R"("storeFolder": "games/shopraid",)", "", "",
         R"(field "storeFolder": expected one plain folder name, got "games/shopraid")"},
        {R"("storeFolder": "..",)", "", "", R"(field "storeFolder": expected one plain folder name, got "..")"},
        {R"("title": "",)", "", "", R"(field "title": expected a text that is not empty, got "")"},
        {R"("title": 5,)", "", "", R"(field "title": expected a text that is not empty, got 5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        TempContent content;
        content.write("project.json", std::string("{") + c.extra + R"( "scenes": ["Main"]})");
        content.write("scenes/Main.json", R"({"type": "Scene", "objects": []})");
        World own;
        // Constructed outside the try block, so a bad project file must be reported by the
        // accessor and not by the constructor.
        ContentLibrary project(own, content.folder(), types);
        if (c.refusal) {
            try {
                // Even the cases with a bad title are refused here: asking for one project value
                // checks the others too.
                project.storeFolder();
                ADD_FAILURE() << "accepted";
            } catch (const ContentError& error) {
                // Searches for a fragment, which leaves open what the message says around the
                // field text.
                EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
            }
            continue;
        }
        EXPECT_EQ(project.title(), c.title);
        EXPECT_EQ(project.storeFolder(), c.storeFolder);
        EXPECT_EQ(project.sceneNames(), std::vector<std::string>{"Main"});
    }
}
