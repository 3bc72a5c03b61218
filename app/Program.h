#pragma once

#include "app/CommitLog.h"
#include "app/LevelTally.h"
#include "app/Options.h"
#include "app/PhysicsWatch.h"
#include "app/RunRecording.h"
#include "app/RunReport.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/uidraw/GlyphFontMetrics.h"
#include "engine/uidraw/SpriteLibrary.h"

#include <chrono>
#include <memory>
#include <optional>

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

class WindowedRun;

// One run of the game: sets up the host and the game from the options, runs the loop, and on the
// way out commits the preference store and writes the report. run() is start(), frame() until it
// says stop, and finish(); a host with a loop of its own (the browser's animation frames) calls the
// three itself.
class Program {
public:
    explicit Program(Options options);
    ~Program();

    // The exit status: 0 for a clean run; 1 when an output or the store's final commit fails or no
    // window opens; 2 for bad data or paths refused before the run; 3 when the autoplayer gave up on
    // a level.
    int run();

    // Sets up the host and the game, and opens the window unless headless. The exit status when the
    // run cannot begin, nothing when it can.
    std::optional<int> start();
    // Runs one frame: the fixed 1/60 s (or the replay's next) headless, the wall clock's in a window.
    // False, without running one, once the run is over.
    bool frame();
    // Writes the report and the recording, tears down and commits the store; the exit status.
    int finish();

    engine::PreferenceStore& preferences() { return *prefs_; }

private:
    bool readReplay();
    bool checkOutputPaths() const;
    std::string prefsPath() const;
    bool setUp();
    // The world, the types and the content library, whose project names the store folder.
    bool openContent();
    // False when the store refuses the file at the path.
    bool startStore();
    bool loadContent();
    std::string contentFolder() const;
    bool headlessFrame();
    bool nextReplayFrame(double& seconds);
    void beforeFrame(double seconds);
    bool openWindow();
    bool shouldStop() const;
    RunReport makeReport(double wallSeconds) const;
    // Returns whether the store's final commit held (true when there was none to make).
    bool tearDown();

    Options options_;
    // Where the data is found without --content; looked up once.
    std::string defaultContentFolder_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<CommitLog> commitLog_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::TypeRegistry> types_;
    std::unique_ptr<engine::ContentLibrary> content_;
    std::unique_ptr<engine::input::InputSystem> input_;
    std::unique_ptr<engine::input::InputFrameSystem> inputFrames_;
    std::unique_ptr<engine::PhysicsSystem> physics_;
    std::unique_ptr<engine::TweenSystem> tweens_;
    std::unique_ptr<engine::GlyphFontMetrics> fontMetrics_;
    std::unique_ptr<engine::SpriteLibrary> sprites_;
    std::unique_ptr<engine::UiSystem> ui_;
    std::unique_ptr<PhysicsWatch> physicsWatch_;
    std::unique_ptr<LevelTally> tally_;
    std::unique_ptr<Autoplayer> autoplayer_;
    std::unique_ptr<WindowedRun> windowed_;
    // The run being recorded (--record) and the recording being replayed (--input-script).
    std::optional<RunRecording> recording_;
    std::optional<RunRecording> replay_;
    std::size_t replayRun_ = 0;
    std::uint64_t replayFramesInRun_ = 0;
    bool screenChangeLogged_ = false;
    double slowestFrameSeconds_ = 0;
    bool screenshotFailed_ = false;
    std::chrono::steady_clock::time_point startTime_;
};
