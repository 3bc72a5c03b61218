#pragma once

#include "app/Options.h"
#include "app/RunReport.h"
#include "app/UiDrawing.h"

#include <memory>

namespace engine {
class ContentLibrary;
class PhysicsSystem;
class TweenSystem;
class TypeRegistry;
class PreferenceStore;
class UiSystem;
class World;
namespace input {
class InputFrameSystem;
class InputSystem;
}  // namespace input
}  // namespace engine

// One run of the game: sets up the host and the game from the options, runs the loop, and on the
// way out commits the preference store and writes the report.
class Program {
public:
    explicit Program(Options options);
    ~Program();

    // The exit status: 0 for a clean run, 2 for bad data.
    int run();

private:
    bool setUp();
    bool loadContent();
    std::string contentFolder() const;
    void runHeadless();
    bool runWindowed();
    bool shouldStop() const;
    RunReport makeReport(double wallSeconds) const;
    void tearDown();

    Options options_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::TypeRegistry> types_;
    std::unique_ptr<engine::ContentLibrary> content_;
    std::unique_ptr<engine::input::InputSystem> input_;
    std::unique_ptr<engine::input::InputFrameSystem> inputFrames_;
    std::unique_ptr<engine::PhysicsSystem> physics_;
    std::unique_ptr<engine::TweenSystem> tweens_;
    std::unique_ptr<GlyphFontMetrics> fontMetrics_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<engine::UiSystem> ui_;
    double slowestFrameSeconds_ = 0;
    bool screenshotFailed_ = false;
};
