#include "engine/render/Camera.h"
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
    auto first = std::make_unique<Sandbox>();
    Sandbox second;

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

    // Its input, physics and interface still answer.
    const engine::Vec3 before = second.hips();
    second.shop.drag({200, 0});
    EXPECT_FALSE(second.ui.drawList().items().empty()) << "the stick shows under the finger";
    second.shop.runSeconds(1.5);
    EXPECT_GT(groundDistance(second.hips(), before), 1.0f);
}
