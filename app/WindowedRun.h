#pragma once

#include "engine/math/Math.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Renderer;
class HapticDevice;
class ParticleSystem;
class RenderSystem;
class SpriteLibrary;
class UiListDrawer;
class UiSystem;
class Window;
class World;
namespace input {
class InputSystem;
}  // namespace input
}  // namespace engine

class WindowEventRouter;

// The game in a window: the window's events become device events, frames run on the wall clock
// (paced by vsync and the target frame rate, or by the browser's animation frames), the scene is
// drawn, and the last frame can be saved as a PNG.
class WindowedRun {
public:
    WindowedRun(engine::World& world, engine::input::InputSystem& input, engine::UiSystem& ui,
                engine::SpriteLibrary& sprites);
    ~WindowedRun();

    // False (logged) when no window or GL 3.3 context can be had.
    bool open(engine::Vec2 size, const std::string& title);
    // Runs frames until the window is closed or `shouldStop` says so, each held to the target frame
    // rate. With a screenshot path the last frame is saved there.
    void run(const std::function<bool()>& shouldStop, const std::string& screenshotPath);
    // One frame of run() without the pacing: false, without running one, once the window is closed
    // or `shouldStop` says so.
    bool frame(const std::function<bool()>& shouldStop, const std::string& screenshotPath);

    // Called with each frame's length just before the frame runs.
    void setFrameListener(std::function<void(double)> listener) { frameListener_ = std::move(listener); }

    engine::RenderSystem& renderSystem() { return *renderSystem_; }
    // The wall seconds of the slowest frame so far, drawing included.
    double slowestFrameSeconds() const { return slowestFrameSeconds_; }
    // False when a screenshot was asked for and could not be written.
    bool screenshotSaved() const { return screenshotSaved_; }

private:
    engine::World& world_;
    engine::input::InputSystem& input_;
    engine::UiSystem& ui_;
    engine::SpriteLibrary& sprites_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::RenderSystem> renderSystem_;
    std::unique_ptr<engine::UiListDrawer> uiDrawer_;
    std::unique_ptr<engine::ParticleSystem> particles_;
    std::unique_ptr<engine::HapticDevice> haptics_;
    std::unique_ptr<WindowEventRouter> events_;
    std::function<void(double)> frameListener_;
    bool screenshotSaved_ = true;
    double slowestFrameSeconds_ = 0;
    bool started_ = false;
    std::chrono::steady_clock::time_point lastFrameStart_;
};
