#include "engine/render/Camera.h"
#include "engine/scene/CodeTemplate.h"
#include "engine/scene/HandleTable.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "flow/Locator.h"
#include "hero/HeroController.h"
#include "input/InputManager.h"
#include "tests/hero/HeroWorld.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <memory>

namespace {

// One sandbox run as the program makes it, with tweens and the interface besides physics and input.
struct Sandbox {
    Sandbox() { shop.world.addSystem(ui); }
    ~Sandbox() {
        shop.world.unloadAll();
        shop.world.removeSystem(ui);
    }

    game::HeroController& hero() {
        auto* controller = dynamic_cast<game::HeroController*>(game::Locator::HeroController(shop.world));
        if (!controller) throw std::runtime_error("the sandbox has no hero");
        return *controller;
    }
    engine::Vec3 hips() { return hero().HeroPhysicsAnimator().HipsBody()->position(); }

    HeroWorld shop{"sandbox"};
    engine::TweenSystem tweens{shop.world};
    engine::UiSystem ui{shop.world, {1000, 1000}};
};

float groundDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

TEST(TwoWorlds, EachFindsItsOwnServicesAndOneRunsOnWhenTheOtherIsGone) {
    // An asset made in code and shared by both worlds sits in a table of neither.
    engine::HandleTable sharedAssets;
    engine::CodeTemplate crate("Crate", [](engine::SceneObject&) {});
    sharedAssets.adopt(crate);
    const engine::Handle<engine::Template> crateHandle(&crate);

    auto first = std::make_unique<Sandbox>();
    Sandbox second;

    // Built alike, the worlds hold their heroes at the same slot of their own tables; a handle finds
    // the hero of its own world only.
    const engine::Handle<game::HeroController> firstHero(&first->hero());
    const engine::Handle<game::HeroController> secondHero(&second.hero());
    const std::uint32_t firstTable = first->hero().table();
    const std::uint32_t heroSlot = first->hero().slot();
    const std::uint32_t heroGeneration = first->hero().generation();
    ASSERT_EQ(first->hero().slot(), second.hero().slot());
    EXPECT_NE(firstTable, second.hero().table());
    EXPECT_EQ(firstHero.get(), &first->hero());
    EXPECT_EQ(secondHero.get(), &second.hero());
    const engine::Handle<engine::Template> firstLibraryHero(
        &first->shop.library.load<engine::Template>("templates/characters/Hero"));
    ASSERT_TRUE(firstLibraryHero);
    for (Sandbox* sandbox : {first.get(), &second}) {
        engine::SceneObject* made =
            crateHandle->instantiate(sandbox->shop.world, {0, 0, 20}, engine::identityRotation());
        EXPECT_EQ(&made->world(), &sandbox->shop.world);
    }

    // Scene singletons, services and registries resolve per world.
    EXPECT_NE(&first->hero(), &second.hero());
    EXPECT_EQ(&first->hero().world(), &first->shop.world);
    EXPECT_NE(game::InputManager::Instance(first->shop.world), game::InputManager::Instance(second.shop.world));
    engine::Camera* firstCamera = engine::Camera::main(first->shop.world);
    engine::Camera* secondCamera = engine::Camera::main(second.shop.world);
    ASSERT_NE(firstCamera, nullptr);
    ASSERT_NE(secondCamera, nullptr);
    EXPECT_EQ(&secondCamera->world(), &second.shop.world);
    EXPECT_EQ(engine::TweenSystem::of(second.shop.world), &second.tweens);
    EXPECT_EQ(engine::UiSystem::of(first->shop.world), &first->ui);

    // A finger on the first screen moves the first hero only, with both worlds stepping in turn.
    first->shop.runSeconds(0.5);
    second.shop.runSeconds(0.5);
    const engine::Vec3 firstStart = first->hips();
    const engine::Vec3 secondStart = second.hips();
    first->shop.drag({0, 200});
    for (int frame = 0; frame < 90; ++frame) {
        first->shop.frame();
        second.shop.frame();
    }
    EXPECT_GT(groundDistance(first->hips(), firstStart), 1.0f);
    EXPECT_LT(groundDistance(second.hips(), secondStart), 0.2f);

    // A tween of the second world keeps running while the first world is torn down mid-way.
    engine::SceneObject& marker = second.shop.world.createObject("Marker");
    engine::tween::move(marker, {0, 3, 0}, 0.5f);
    second.shop.runSeconds(0.2);
    first.reset();
    second.shop.runSeconds(0.5);
    EXPECT_NEAR(marker.position().y, 3.0f, 1e-4f);

    // The first world's handles and its library's read empty; the shared asset still serves the second.
    EXPECT_FALSE(firstHero);
    EXPECT_THROW(firstHero->world(), engine::EmptyHandleError);
    EXPECT_FALSE(firstLibraryHero);
    EXPECT_EQ(secondHero.get(), &second.hero());
    ASSERT_TRUE(crateHandle);
    EXPECT_NE(crateHandle->instantiate(second.shop.world, {0, 0, 25}, engine::identityRotation()), nullptr);

    // A new world at the first one's table index holds an object at the hero's slot and generation;
    // the old handle stays empty.
    {
        engine::World third;
        engine::SceneObject* filler = &third.createObject("filler");
        ASSERT_EQ(filler->table() % engine::HandleTable::kMaxTables, firstTable % engine::HandleTable::kMaxTables);
        while (filler->slot() < heroSlot) filler = &third.createObject("filler");
        while (filler->generation() < heroGeneration) {
            third.destroyImmediate(*filler);
            filler = &third.createObject("filler");
        }
        ASSERT_EQ(filler->slot(), heroSlot);
        ASSERT_EQ(filler->generation(), heroGeneration);
        EXPECT_FALSE(firstHero);
        third.unloadAll();
    }

    // Its input, physics and interface still answer.
    const engine::Vec3 before = second.hips();
    second.shop.drag({200, 0});
    EXPECT_FALSE(second.ui.drawList().items().empty()) << "the stick shows under the finger";
    second.shop.runSeconds(1.5);
    EXPECT_GT(groundDistance(second.hips(), before), 1.0f);
}
