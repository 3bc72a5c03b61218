// A player's frame in the real sandbox: the scene from the content folder with 30 heroes (the
// scene's own and 29 more), the program's frame systems in the program's order, drawn into a window.
// Needs a display: run it under xvfb-run (see docs/render.md).
#include "app/GameTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/InputFrameSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/uidraw/GlyphFontMetrics.h"
#include "engine/uidraw/SpriteLibrary.h"
#include "engine/uidraw/UiListDrawer.h"
#include "engine/window/Window.h"
#include "hero/HeroController.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace engine;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSettleFrames = 180;
// The stick turns round at this rate, so the heroes walk circles of about 2 m and stay off the walls.
constexpr float kStickTurnRadiansPerSecond = 2.0f;
constexpr float kStickReachPixels = 120;  // the sandbox's stick radius: full deflection

// One window and renderer for every benchmark of the run, at the program's default size. Vsync is
// off so that a real display does not pace the measure.
struct Screen {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

Screen* openScreen() {
    static Screen screen = [] {
        Screen made;
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return made;
        made.window = Window::open({.title = "bench", .width = 540, .height = 960, .vsync = false});
        if (made.window) made.renderer = Renderer::create();
        return made;
    }();
    return screen.renderer ? &screen : nullptr;
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Thread CPU time and heap allocations of whatever runs between a DrawStart's draw and the
// DrawStop's draw after it.
struct DrawMeter {
    double startSeconds = 0;
    std::uint64_t startNews = 0;
    double totalSeconds = 0;
    std::uint64_t totalNews = 0;
};

struct DrawStart final : FrameSystem {
    explicit DrawStart(DrawMeter& target) : meter(target) {}
    void draw(float) override {
        meter.startNews = allocation_counter::count();
        meter.startSeconds = threadCpuSeconds();
    }
    DrawMeter& meter;
};

struct DrawStop final : FrameSystem {
    explicit DrawStop(DrawMeter& target) : meter(target) {}
    void draw(float) override {
        meter.totalSeconds += threadCpuSeconds() - meter.startSeconds;
        meter.totalNews += allocation_counter::count() - meter.startNews;
    }
    DrawMeter& meter;
};

// The program's set-up (input frames, physics, tweens, interface, content, the sandbox scene, then
// the window's particle layer, interface overlay and render system last) plus 29 more heroes on a
// grid over the floor; the draw meter brackets the render system alone.
struct Sandbox {
    Sandbox(Screen& display, bool walk) : screen(display), walking(walk) {
        world.provide(&store);
        world.provide(&input);
        const Vec2 drawable = screen.window->drawableSize();
        input.setScreenSize(static_cast<int>(drawable.x), static_cast<int>(drawable.y));
        world.addSystem(inputFrames);
        ui.setFontMetrics(&fontMetrics);
        sprites.loadFolder(std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content" / "sprites");
        ui.setSpriteSizes(&sprites);
        world.addSystem(ui);
        input.setEventListener([this](const input::InputEvent& event) { routeToUi(event); });
        registerAllTypes(types);
        content =
            std::make_unique<ContentLibrary>(world, std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content", types);
        content->validateAll();
        world.setSceneBuilder(content->sceneBuilder());
        if (!world.loadSceneNow("sandbox")) throw std::runtime_error("the sandbox scene does not build");
        addHeroes();

        ui.setScreenSize(drawable);
        renderSystem = std::make_unique<RenderSystem>(world, *screen.renderer, drawable);
        sprites.upload(*screen.renderer);
        Renderer* renderer = screen.renderer.get();
        ui.setProjection([renderer](const Vec3& point) { return renderer->cameraView().worldToScreen(point); });
        renderSystem->addSceneLayer([this](Renderer& target) {
            particles.forEachInstance([&](ParticleMesh mesh, const Mat4& model, const Color& color) {
                target.submit(mesh == ParticleMesh::Box ? MeshKind::Box : MeshKind::Sphere, model, color);
            });
        });
        renderSystem->addOverlayLayer([this](Renderer& target) { uiDrawer.draw(target, ui.drawList()); });
        world.addSystem(drawStart);
        world.addSystem(*renderSystem);
        world.addSystem(drawStop);

        stickCentre = drawable * 0.5f;
        frame();
        if (walking) input.push({input::InputEventType::Press, stickCentre});
        for (int i = 0; i < kSettleFrames; ++i) frame();
        collectHips();
    }

    ~Sandbox() {
        world.unloadAll();
        world.removeSystem(drawStop);
        world.removeSystem(*renderSystem);
        world.removeSystem(drawStart);
        input.setEventListener(nullptr);
        world.removeSystem(ui);
        world.provide<input::InputSystem>(nullptr);
        world.provide<PreferenceStore>(nullptr);
    }

    // 29 heroes on a 6 × 5 grid, 3 m by 3.5 m apart, facing +Z like the scene's hero.
    void addHeroes() {
        Template& hero = content->load<Template>("templates/characters/Hero");
        for (int i = 0; i < 29; ++i) {
            const std::div_t cell = std::div(i, 6);
            const Vec3 spawn{-7.5f + 3.0f * static_cast<float>(cell.rem), 1,
                             -9.5f + 3.5f * static_cast<float>(cell.quot)};
            hero.instantiate(world, spawn, identityRotation());
        }
    }

    void collectHips() {
        std::vector<game::HeroController*> heroes;
        world.findComponents(heroes);
        for (game::HeroController* hero : heroes) {
            if (RigidBody* body = hero->HeroPhysicsAnimator().HipsBody()) hips.push_back(body);
        }
    }

    void routeToUi(const input::InputEvent& event) {
        switch (event.type) {
            case input::InputEventType::Press: ui.pointerPressed(event.position); break;
            case input::InputEventType::Move: ui.pointerMoved(event.position); break;
            case input::InputEventType::Release: ui.pointerReleased(); break;
            case input::InputEventType::KeyDown:
            case input::InputEventType::KeyUp: break;
        }
    }

    // One frame as the windowed run makes it: the finger's move (walking), the World frame, the swap.
    void frame() {
        if (walking) {
            const float angle = kStickTurnRadiansPerSecond * static_cast<float>(world.clock().time);
            input.push({input::InputEventType::Move,
                        stickCentre + kStickReachPixels * Vec2(std::cos(angle), std::sin(angle))});
        }
        world.runFrame(kFrameSeconds);
        const auto swapStart = std::chrono::steady_clock::now();
        screen.window->swapBuffers();
        swapSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - swapStart).count();
    }

    float meanHipsHeight() const {
        float sum = 0;
        for (const RigidBody* body : hips) sum += body->position().y;
        return hips.empty() ? 0 : sum / static_cast<float>(hips.size());
    }

    float meanGroundSpeed() const {
        float sum = 0;
        for (const RigidBody* body : hips) sum += glm::length(Vec2(body->velocity().x, body->velocity().z));
        return hips.empty() ? 0 : sum / static_cast<float>(hips.size());
    }

    Screen& screen;
    bool walking;
    PreferenceStore store;
    World world;
    input::InputSystem input;
    input::InputFrameSystem inputFrames{input};
    PhysicsSystem physics{world};
    TweenSystem tweens{world};
    GlyphFontMetrics fontMetrics;
    SpriteLibrary sprites;
    UiSystem ui{world, {540, 960}};
    UiListDrawer uiDrawer{ui.spriteNames(), &sprites};
    TypeRegistry types;
    std::unique_ptr<ContentLibrary> content;
    ParticleSystem particles{world};
    DrawMeter drawMeter;
    DrawStart drawStart{drawMeter};
    DrawStop drawStop{drawMeter};
    std::unique_ptr<RenderSystem> renderSystem;
    Vec2 stickCentre{};
    std::vector<RigidBody*> hips;
    double swapSeconds = 0;
};

// Per iteration one World frame of 1/60 s and the swap, wall time (the benchmark's time is the
// whole frame). Counters per frame: the render system's draw in thread CPU time, the renderer's own
// timer (wall, begin to end of its GL calls), the swap's wall time, draw calls, triangles, mesh
// instances, heap allocations of the frame and of the draw alone (operator new; the GL driver's C
// allocations are not seen) and physics steps; the heroes' mean hips height and ground speed show
// that they stand or walk.
void BM_SandboxFrame(benchmark::State& state) {
    Screen* screen = openScreen();
    if (!screen) {
        state.SkipWithError("no display with OpenGL 3.3: run under xvfb-run -a -s \"-screen 0 1024x1024x24\"");
        return;
    }
    Sandbox sandbox(*screen, state.range(0) != 0);
    const std::uint64_t newsBefore = allocation_counter::count();
    const std::uint64_t stepsBefore = sandbox.world.clock().stepCount;
    sandbox.drawMeter = {};
    sandbox.swapSeconds = 0;
    double rendererMilliseconds = 0;
    for (auto _ : state) {
        sandbox.frame();
        rendererMilliseconds += screen->renderer->stats().cpuMilliseconds;
    }
    const double frames = static_cast<double>(state.iterations());
    const RenderStats& stats = screen->renderer->stats();
    state.counters["draw_cpu_ms"] = 1000.0 * sandbox.drawMeter.totalSeconds / frames;
    state.counters["renderer_ms"] = rendererMilliseconds / frames;
    state.counters["swap_ms"] = 1000.0 * sandbox.swapSeconds / frames;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["instances"] = stats.instances;
    state.counters["news_per_frame"] = static_cast<double>(allocation_counter::count() - newsBefore) / frames;
    state.counters["draw_news_per_frame"] = static_cast<double>(sandbox.drawMeter.totalNews) / frames;
    state.counters["steps_per_frame"] = static_cast<double>(sandbox.world.clock().stepCount - stepsBefore) / frames;
    state.counters["heroes"] = static_cast<double>(sandbox.hips.size());
    state.counters["hips_height"] = sandbox.meanHipsHeight();
    state.counters["ground_speed"] = sandbox.meanGroundSpeed();
}
BENCHMARK(BM_SandboxFrame)
    ->ArgName("walking")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
