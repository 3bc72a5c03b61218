// Drawing cost of a busy shop: 30 ragdoll figures of 11 parts, a floor, 100 boxes and a little UI.
// Needs a display: run it under xvfb-run (see docs/render.md).
#include "engine/render/Renderer.h"
#include "engine/window/Window.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

struct Part {
    MeshKind kind;
    Vec3 position;
    Vec3 size;
};

// Head, hips, spine, thighs, shins, upper arms and forearms of a figure standing at the origin.
constexpr Part kFigure[] = {
    {MeshKind::Capsule, {0, 1.75f, 0}, {0.3f, 0.32f, 0.3f}},
    {MeshKind::Box, {0, 1.0f, 0}, {0.36f, 0.22f, 0.22f}},
    {MeshKind::Box, {0, 1.3f, 0}, {0.4f, 0.4f, 0.24f}},
    {MeshKind::Capsule, {-0.1f, 0.7f, 0}, {0.14f, 0.4f, 0.14f}},
    {MeshKind::Capsule, {-0.1f, 0.3f, 0}, {0.12f, 0.4f, 0.12f}},
    {MeshKind::Capsule, {0.1f, 0.7f, 0}, {0.14f, 0.4f, 0.14f}},
    {MeshKind::Capsule, {0.1f, 0.3f, 0}, {0.12f, 0.4f, 0.12f}},
    {MeshKind::Capsule, {-0.3f, 1.35f, 0}, {0.11f, 0.32f, 0.11f}},
    {MeshKind::Capsule, {-0.3f, 1.05f, 0}, {0.1f, 0.3f, 0.1f}},
    {MeshKind::Capsule, {0.3f, 1.35f, 0}, {0.11f, 0.32f, 0.11f}},
    {MeshKind::Capsule, {0.3f, 1.05f, 0}, {0.1f, 0.3f, 0.1f}},
};

Mat4 placed(Vec3 position, Vec3 size, float yawDegrees = 0) {
    const Mat4 turned = glm::translate(Mat4(1), position) * glm::mat4_cast(fromEuler({0, yawDegrees, 0}));
    return glm::scale(turned, size);
}

// One window and renderer for every benchmark of the run.
struct Screen {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    Vec2 size{};
};

// The shared screen, or nullptr with the benchmark marked skipped when no display can show GL 3.3.
Screen* openScreen(benchmark::State& state) {
    static Screen screen = [] {
        Screen made;
        if (!std::getenv("DISPLAY")) return made;
        made.window = Window::open({.title = "bench", .width = 540, .height = 960, .vsync = false});
        if (made.window) made.renderer = Renderer::create();
        if (made.renderer) made.size = made.window->drawableSize();
        return made;
    }();
    if (!screen.renderer) state.SkipWithError("no display with OpenGL 3.3: run under xvfb-run");
    return screen.renderer ? &screen : nullptr;
}

// Builds the frame; with `draw` false it stops before the GL work, which shows the engine's own share.
void drawShop(Renderer& renderer, Vec2 size, float time, bool draw = true) {
    CameraPose camera;
    camera.position = {0, 12, -12};
    camera.rotation = lookRotation({0, -12, 14});
    camera.fieldOfView = 50;
    renderer.setCamera(camera);
    renderer.beginFrame(size);
    renderer.submit(MeshKind::Plane, placed({0, 0, 0}, {40, 1, 40}), {0.75f, 0.72f, 0.65f, 1});
    for (int i = 0; i < 100; ++i) {
        const std::div_t cell = std::div(i, 10);
        const Vec3 position{-9.0f + static_cast<float>(cell.rem) * 2.0f, 0.25f,
                            2.0f + static_cast<float>(cell.quot) * 1.2f};
        renderer.submit(MeshKind::Box, placed(position, Vec3(0.5f), static_cast<float>(i) * 17.0f),
                        {0.9f, 0.5f, 0.2f, 1});
    }
    for (int figure = 0; figure < 30; ++figure) {
        const std::div_t cell = std::div(figure, 6);
        const Vec3 base{-7.5f + static_cast<float>(cell.rem) * 3.0f, 0, -6.0f + static_cast<float>(cell.quot) * 2.5f};
        const float yaw = static_cast<float>(figure) * 37.0f + time * 90.0f;
        const Mat4 root = glm::translate(Mat4(1), base) * glm::mat4_cast(fromEuler({0, yaw, 0}));
        for (const Part& part : kFigure) {
            renderer.submit(part.kind, glm::scale(root * glm::translate(Mat4(1), part.position), part.size),
                            {0.2f, 0.4f, 0.9f, 1});
        }
    }
    renderer.drawSprite({170, 100, 200, 200}, renderer.builtinSprite(BuiltinSprite::Disc), {1, 1, 1, 0.4f});
    renderer.drawSprite({230, 160, 80, 80}, renderer.builtinSprite(BuiltinSprite::Disc), {1, 1, 1, 0.9f});
    renderer.drawSlicedSprite({20, 900, 300, 40}, renderer.builtinSprite(BuiltinSprite::RoundedFrame), {1, 1, 1, 1});
    renderer.drawText("Gold 1250", {360, 905}, 32, {1, 0.9f, 0.2f, 1});
    if (draw) renderer.endFrame();
}

void reportCounters(benchmark::State& state, const RenderStats& stats) {
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = double(stats.triangles);
    state.counters["instances"] = stats.instances;
}

// CPU time of building the frame and issuing its draw calls; the GPU's (llvmpipe's) work is
// finished outside the timed part.
void BM_ShopFrameSubmitAndDraw(benchmark::State& state) {
    Screen* screen = openScreen(state);
    if (!screen) return;
    float time = 0;
    for (auto _ : state) {
        drawShop(*screen->renderer, screen->size, time += 1.0f / 60);
        state.SetIterationTime(screen->renderer->stats().cpuMilliseconds / 1000.0);
        glFinish();
        screen->window->swapBuffers();
    }
    reportCounters(state, screen->renderer->stats());
}
BENCHMARK(BM_ShopFrameSubmitAndDraw)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole frame until the pixels are done and swapped, on this machine's GL.
void BM_ShopFrameUntilFinished(benchmark::State& state) {
    Screen* screen = openScreen(state);
    if (!screen) return;
    float time = 0;
    for (auto _ : state) {
        drawShop(*screen->renderer, screen->size, time += 1.0f / 60);
        glFinish();
        screen->window->swapBuffers();
    }
    reportCounters(state, screen->renderer->stats());
}
BENCHMARK(BM_ShopFrameUntilFinished)->UseRealTime()->Unit(benchmark::kMillisecond);

// The engine's share alone: the frame's instance and overlay lists, without the GL calls.
void BM_ShopFrameSubmitOnly(benchmark::State& state) {
    Screen* screen = openScreen(state);
    if (!screen) return;
    float time = 0;
    for (auto _ : state) drawShop(*screen->renderer, screen->size, time += 1.0f / 60, false);
}
BENCHMARK(BM_ShopFrameSubmitOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
