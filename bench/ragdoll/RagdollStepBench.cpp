/*
 * Times a shop of ragdoll heroes run by the game's frame loop against the same scene stepped in
 * plain Bullet. Shop builds the scene and runs it in; PlainShop then copies the world as it
 * stands. In each iteration the game's frame comes first, because the plain step reads the drive
 * targets and hips velocities that frame leaves behind; apart from that steering, the plain world
 * moves on from its own state. Only the game's time becomes the benchmark's iteration time, while
 * the plain time, the ratio and the work of both worlds are reported as counters.
 */
#include "bench/plain/PlainBulletWorld.h"
#include "bench/plain/StepWork.h"
#include "bench/plain/ThreadClock.h"
#include "bench/plain/WorkSum.h"
#include "core/CoreTypes.h"
#include "engine/catalog/EngineTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/input/InputFrameSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "flow/FlowTypes.h"
#include "hero/HeroController.h"
#include "hero/HeroTypes.h"
#include "input/InputManager.h"
#include "input/InputTypes.h"
#include "model/GameSession.h"
#include "model/ModelTypes.h"
#include "staff/StaffTypes.h"
#include "tests/support/AllocationCounter.h"
#include "ui/UiTypes.h"
#include "world/WorldTypes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

using namespace engine;

namespace {

// Hands the registry back so that Shop can fill it inside the initializer of its content library.
engine::TypeRegistry& registerTypes(engine::TypeRegistry& types) {
    registerEngineTypes(types);
    game::registerCore(types);
    game::registerModel(types);
    game::registerInput(types);
    game::registerUi(types);
    game::registerFlow(types);
    game::registerWorld(types);
    game::registerStaff(types);
    game::registerHero(types);
    return types;
}

const Vec2 kStickBase{500, 500};

// A floor with 100 loose small boxes and N heroes from the content folder, standing, or all
// following one joystick that turns round once every 12.5 s (so they walk in circles). Each frame
// is one physics step.
struct Shop {
    Shop(int heroes, bool walk) : walking(walk) {
        world.provide(&store);
        world.provide(&input);
        input.setScreenSize(1000, 1000);
        world.addSystem(inputFrames);
        SceneObject& floor = world.createObject("Floor");
        // The floor is 1 thick and centred half a unit down, so its top lies at y = 0.
        floor.setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>().setSize({200, 1, 200});
        for (int i = 0; i < 100; ++i) {
            SceneObject& box = world.createObject("Good");
            // Rows of ten: box 37 has rem 7 and quot 3, so it starts at x = 2.7, z = -9.3. The
            // three start heights leave gaps of 0.1, 0.15 and 0.2 under the 0.2 cubes, so they
            // drop onto the floor.
            const std::div_t cell = std::div(i, 10);
            box.setPosition({-5 + static_cast<float>(cell.rem) * 1.1f, 0.2f + 0.05f * static_cast<float>(i % 3),
                             -12 + static_cast<float>(cell.quot) * 0.9f});
            box.setRotation(fromEuler({0, 17.0f * static_cast<float>(i), 0}));
            box.addComponent<RigidBody>().setMass(0.5f);
            box.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
        }
        world.createObject("Session").addComponent<game::GameSession>();
        world.createObject("Input").addComponent<game::InputManager>();
        Template& hero = library.load<Template>("templates/characters/Hero");
        for (int i = 0; i < heroes; ++i) {
            // Rows of six: hero 8 has rem 2 and quot 1 and starts at x = -2, z = 3.5. The rows
            // begin at z = 0, clear of the boxes, whose last row is at -3.9.
            const std::div_t cell = std::div(i, 6);
            SceneObject* root = hero.instantiate(
                world, {-9 + static_cast<float>(cell.rem) * 3.5f, 1, static_cast<float>(cell.quot) * 3.5f},
                identityRotation());
            auto* controller = root->getComponent<game::HeroController>();
            movements.push_back(&controller->HeroPhysicsMovement());
            hips.push_back(controller->sceneObject().find("Body/Hips")->getComponent<RigidBody>());
        }
        frame();
        if (walking) input.push({input::InputEventType::Press, kStickBase});
        for (int i = 0; i < 300; ++i) frame();  // settle, start walking, fill every buffer
    }
    // The objects go first, while the input and the preference store they may use still exist.
    // Both are then withdrawn from the world, because `input` is declared after `world` and so is
    // destroyed before it.
    ~Shop() {
        world.unloadAll();
        world.provide<input::InputSystem>(nullptr);
        world.provide<PreferenceStore>(nullptr);
    }

    void frame() {
        if (walking) {
            const float angle = 0.5f * static_cast<float>(world.clock().time);
            // Half a radian per second gives a full turn in 4π seconds. The pointer stays 300 from
            // the press point, between 200 and 800 on both axes, so it never leaves the 1000 by
            // 1000 screen.
            input.push({input::InputEventType::Move, kStickBase + 300.0f * Vec2(std::cos(angle), std::sin(angle))});
        }
        world.runFrame(Time::kFixedDeltaTime);
    }

    float meanHipsHeight() const {
        float sum = 0;
        for (RigidBody* body : hips) sum += body->position().y;
        return hips.empty() ? 0 : sum / static_cast<float>(hips.size());
    }

    // The order of these members matters: `types` and `world` must exist before `library`, whose
    // initializer registers the types and takes the world. The pointers in `hips` and `movements`
    // are borrowed from the heroes and hold until the world is unloaded.
    bool walking;
    PreferenceStore store;
    TypeRegistry types;
    World world;
    PhysicsSystem physics{world};
    input::InputSystem input;
    input::InputFrameSystem inputFrames{input};
    ContentLibrary library{world, std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content", registerTypes(types)};
    std::vector<RigidBody*> hips;
    std::vector<const game::HeroPhysicsMovementModule*> movements;
};

// The shop copied into plain Bullet, steered each step by the drive targets and hips pushes the
// game's heroes gave in theirs.
struct PlainShop {
    // The copy is made from a shop whose constructor has already run its settling frames, so both
    // worlds start the timed part from the same poses. The shop must outlive this object, which
    // keeps reading its joints and movement modules.
    explicit PlainShop(Shop& shop) : world(shop.physics.physics()), movements(shop.movements) {
        for (RigidBody* body : shop.hips) hips.push_back(&world.copyOf(body->physics()->bullet()));
    }

    // Call this once after each game frame: the targets and velocities read here are the ones that
    // frame left.
    void step() {
        world.copyDriveTargets();
        for (std::size_t i = 0; i < hips.size(); ++i) {
            const Vec3& velocity = movements[i]->VelocityVector();
            // A push brings the body to the given velocity, so pushing with zero would brake the
            // hips instead of leaving them to the joints and contacts.
            if (glm::dot(velocity, velocity) > 0)
                bench::PlainBulletWorld::push(*hips[i], {velocity.x, velocity.y, velocity.z});
        }
        world.step();
    }

    float meanHipsHeight() const {
        float sum = 0;
        for (const btRigidBody* body : hips) sum += static_cast<float>(body->getCenterOfMassPosition().y());
        return hips.empty() ? 0 : sum / static_cast<float>(hips.size());
    }

    bench::PlainBulletWorld world;
    std::vector<const game::HeroPhysicsMovementModule*> movements;
    std::vector<btRigidBody*> hips;
};

// One physics step of the whole frame loop (input, the heroes' modules, the rigs, Bullet) with N
// heroes standing (walking = 0) or walking (1), heap allocations per step, and, interleaved step by
// step, the same shop stepped in plain Bullet: `ratio` is the game's time over the plain one.
void BM_RagdollStep(benchmark::State& state) {
    const int heroes = static_cast<int>(state.range(0));
    Shop shop(heroes, state.range(1) != 0);
    PlainShop plain(shop);
    btDiscreteDynamicsWorld& gameBullet = shop.physics.physics().bullet();
    std::uint64_t news = 0;
    double gameSeconds = 0;
    double plainSeconds = 0;
    bench::WorkSum gameWork;
    bench::WorkSum plainWork;
    for (auto _ : state) {
        // The allocation count and the clock both close around the game's frame alone, so the
        // plain step and the work counts below add nothing to either.
        const std::uint64_t newsBefore = allocation_counter::count();
        const double gameStart = bench::threadSeconds();
        shop.frame();
        const double game = bench::threadSeconds() - gameStart;
        news += allocation_counter::count() - newsBefore;
        const double plainStart = bench::threadSeconds();
        plain.step();
        plainSeconds += bench::threadSeconds() - plainStart;
        gameSeconds += game;
        state.SetIterationTime(game);
        // Counted after both steps are timed, so the walk through the two worlds falls into
        // neither time.
        gameWork.add(bench::StepWork::of(gameBullet));
        plainWork.add(bench::StepWork::of(plain.world.bullet()));
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["news_per_step"] = static_cast<double>(news) / steps;
    state.counters["hips_height"] = shop.meanHipsHeight();
    state.counters["plain_hips_height"] = plain.meanHipsHeight();
    state.counters["plain_us"] = plainSeconds / steps * 1e6;
    // A ratio of the summed times, not a mean of per-step ratios, so long steps weigh more than
    // short ones. The two hips heights show whether the figures in both worlds still stand alike,
    // and the row passes whether the solvers had similar work.
    state.counters["ratio"] = gameSeconds / plainSeconds;
    gameWork.report(state, "", steps);
    plainWork.report(state, "plain_", steps);
}
// The product gives six runs, from one standing hero to thirty walking ones. With manual time, the
// library picks the iteration count from the game's seconds, so the plain step lengthens the run
// without changing the reported time.
BENCHMARK(BM_RagdollStep)
    ->ArgsProduct({{1, 10, 30}, {0, 1}})
    ->ArgNames({"heroes", "walking"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
