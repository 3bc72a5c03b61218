/*
 * Opens a window, hooks rendering, particles, interface and event routing onto an existing world,
 * then runs that world frame by frame on a steady clock. open() must have returned true before
 * run() or frame(), which use the window, renderer and router without checking them. The world,
 * input, interface and sprites are held by reference and must outlive this object.
 */
#include "app/WindowedRun.h"

#include "app/EventRouting.h"
#include "engine/haptics/HapticDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/uidraw/SpriteLibrary.h"
#include "engine/uidraw/UiListDrawer.h"
#include "engine/window/PlatformHaptics.h"
#include "engine/window/Window.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using WallClock = std::chrono::steady_clock;

}  // namespace

WindowedRun::WindowedRun(engine::World& world, engine::input::InputSystem& input, engine::UiSystem& ui,
                         engine::SpriteLibrary& sprites)
    : world_(world), input_(input), ui_(ui), sprites_(sprites) {}

WindowedRun::~WindowedRun() {
    // The world was given this system by reference, so it must let go before the member is
    // destroyed. The pointer is null when open() failed early or was never called.
    if (renderSystem_) world_.removeSystem(*renderSystem_);
}

bool WindowedRun::open(engine::Vec2 size, const std::string& title) {
    engine::Window::Options options;
    options.title = title;
    options.width = static_cast<int>(size.x);
    options.height = static_cast<int>(size.y);
    window_ = engine::Window::open(options);
    if (!window_) return false;
    // The window comes first because the renderer needs its GL context.
    renderer_ = engine::Renderer::create();
    if (!renderer_) return false;
    // The drawable size in pixels can differ from the requested window size; input, interface and
    // rendering all take this one so that their coordinates agree.
    const engine::Vec2 drawable = window_->drawableSize();
    input_.setScreenSize(static_cast<int>(drawable.x), static_cast<int>(drawable.y));
    ui_.setScreenSize(drawable);
    renderSystem_ = std::make_unique<engine::RenderSystem>(world_, *renderer_, drawable);
    sprites_.upload(*renderer_);
    engine::Renderer* renderer = renderer_.get();
    ui_.setProjection([renderer](const engine::Vec3& world) { return renderer->cameraView().worldToScreen(world); });
    particles_ = std::make_unique<engine::ParticleSystem>(world_);
    renderSystem_->addSceneLayer([this](engine::Renderer& target) {
        particles_->forEachInstance(
            [&](engine::ParticleMesh mesh, const engine::Mat4& model, const engine::Color& color) {
                target.submit(mesh == engine::ParticleMesh::Box ? engine::MeshKind::Box : engine::MeshKind::Sphere,
                              model, color);
            });
    });
    uiDrawer_ = std::make_unique<engine::UiListDrawer>(ui_.spriteNames(), &sprites_);
    renderSystem_->addOverlayLayer([this](engine::Renderer& target) { uiDrawer_->draw(target, ui_.drawList()); });
    world_.addSystem(*renderSystem_);
    engine::RenderSystem* render = renderSystem_.get();
    events_ = std::make_unique<WindowEventRouter>(input_, ui_,
                                                  [render](engine::Vec2 newSize) { render->setScreenSize(newSize); });
    haptics_ = engine::attachPlatformHaptics();
    return true;
}

void WindowedRun::run(const std::function<bool()>& shouldStop, const std::string& screenshotPath) {
    while (frame(shouldStop, screenshotPath)) {
        // Vsync paces most displays; this keeps the target rate where it does not.
        const int fps = world_.targetFrameRate();
        // Sleeps off the rest of the frame's budget: at 50 fps the budget is 20 ms, so a frame
        // that took 12 ms sleeps 8. Zero or less means no cap.
        if (fps > 0) {
            const auto budget = std::chrono::duration<double>(1.0 / fps);
            const auto spent = WallClock::now() - lastFrameStart_;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
}

bool WindowedRun::frame(const std::function<bool()>& shouldStop, const std::string& screenshotPath) {
    // Starts the clock at the first frame, so time spent between open() and here is not passed to
    // the world as one long step.
    if (!started_) {
        started_ = true;
        lastFrameStart_ = WallClock::now();
    }
    if (events_->quitRequested() || shouldStop()) return false;
    window_->pollEvents([this](const engine::WindowEvent& event) { events_->handle(event); });
    const auto frameStart = WallClock::now();
    const double elapsed = std::chrono::duration<double>(frameStart - lastFrameStart_).count();
    lastFrameStart_ = frameStart;
    if (frameListener_) frameListener_(elapsed);
    world_.runFrame(elapsed);
    // Asked again after the world has run, to know the last frame while its picture is still there
    // to read; after swapBuffers() the back buffer's content is undefined. `shouldStop` is thus
    // called twice a frame and should stay true once it is.
    const bool lastFrame = events_->quitRequested() || shouldStop();
    // savePng logs its own failure.
    if (lastFrame && !screenshotPath.empty()) screenshotSaved_ = renderer_->readFrame().savePng(screenshotPath);
    // Taken before the swap, so waiting for vsync does not count, but saving a screenshot does.
    slowestFrameSeconds_ =
        std::max(slowestFrameSeconds_, std::chrono::duration<double>(WallClock::now() - frameStart).count());
    window_->swapBuffers();
    return true;
}
