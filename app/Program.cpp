/*
 * Carries one run of the game from its options to an exit status. start() takes over a replay's
 * values, opens the content, checks the output paths, builds the world with its systems and loads
 * a scene. Frames then follow until shouldStop() ends the run or, headless, a replay has no frame
 * left. finish() gathers the figures while the world still stands, tears it down, and then writes
 * the recording and the report. The order of these steps matters: later ones use what earlier ones
 * opened, and tearDown() releases users before what they use.
 */
#include "app/Program.h"

#include "app/ContentFolder.h"
#include "app/EventRouting.h"

#include "app/GameTypes.h"
#include "app/PeakMemory.h"
#include "app/WindowedRun.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/InputFrameSystem.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/io/AtomicFile.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "flow/Level.h"
#include "flow/Locator.h"
#include "hero/HeroController.h"
#include "input/InputManager.h"
#include "sequence/MainController.h"
#include "sequence/TemplatesContainer.h"
#include "staff/SalesmanController.h"
#include "staff/SecurityController.h"
#include "windows/SceneUI.h"
#include "windows/ShownButtons.h"
#include "world/ShopLayers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>

namespace {

// Shared by the signal handler and shouldStop(). Nothing sets it back to false, so after one
// signal a later Program in the same process would be told to stop at once.
std::atomic<bool> stopRequested{false};

// Sets the flag and nothing more, since a signal handler may do very little. The headless frame
// under way completes, and the run still goes through finish(), which commits the store and writes
// the outputs.
void requestStop(int) { stopRequested = true; }

using WallClock = std::chrono::steady_clock;

double secondsSince(WallClock::time_point start) {
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

// The salesmen and guards at and below `object`, depth first, as the scene orders them.
void addStaff(const engine::SceneObject& object, std::vector<RunReport::StaffMember>& staff) {
    // The two tests are independent, so an object carrying both components gives two entries, the
    // salesman first.
    if (const auto* salesman = object.getComponent<game::SalesmanController>()) {
        staff.push_back({"salesman", salesman->CurrentStateName(), salesman->HipsPosition()});
    }
    if (const auto* guard = object.getComponent<game::SecurityController>()) {
        staff.push_back({"security", guard->CurrentStateName(), guard->HipsPosition()});
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) addStaff(object.child(i), staff);
}

}  // namespace

// The initialiser reads options_, not the parameter, which has been moved from by then. That works
// because options_ is declared before defaultContentFolder_ and so is initialised first.
Program::Program(Options options)
    : options_(std::move(options)),
      defaultContentFolder_(options_.contentDir.empty() ? defaultContentFolder() : std::string{}) {}

// After finish() this second tearDown() finds its pointers null and does nothing. After a start()
// that returned 2 it is the one that releases, and commits, whatever had been set up.
Program::~Program() { tearDown(); }

int Program::run() {
    // A run that cannot begin returns here without finish(), so it writes neither a report nor a
    // recording.
    if (const std::optional<int> status = start()) return *status;
    if (windowed_) {
        windowed_->run([this] { return shouldStop(); }, options_.screenshotPath);
    } else {
        while (frame()) {
        }
    }
    return finish();
}

std::optional<int> Program::start() {
    engine::log::setLevel(options_.logLevel);
    // Comes before the seeding because a replay overwrites options_.seed, and the random numbers
    // must start from the recorded one.
    if (!readReplay()) return 2;
    engine::random::seed(options_.seed);
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    // Taken before the content is opened, so the report's wall seconds include loading as well as
    // the frames.
    startTime_ = WallClock::now();
    // The order is needed: checkOutputPaths() asks the opened content for the store's path, and it
    // must refuse a bad path before setUp() opens the store and the commit log.
    if (!openContent() || !checkOutputPaths() || !setUp()) return 2;
    if (!options_.headless && !openWindow()) {
        tearDown();
        return 1;
    }
    return std::nullopt;
}

bool Program::frame() {
    if (windowed_) return windowed_->frame([this] { return shouldStop(); }, options_.screenshotPath);
    return headlessFrame();
}

int Program::finish() {
    if (windowed_) {
        // Both figures live in the windowed run, so they are read before it is reset. A headless
        // run has already kept its slowest frame in the member.
        slowestFrameSeconds_ = windowed_->slowestFrameSeconds();
        screenshotFailed_ = !windowed_->screenshotSaved();
        windowed_.reset();
    }
    // Made before tearDown(), because makeReport() dereferences the world, the tally and the
    // store, all of which are gone afterwards.
    RunReport report = makeReport(secondsSince(startTime_));
    const bool saved = tearDown();
    // The final commit comes after the figures; its failure must show in them.
    report.logErrors = engine::log::errorCount();
    report.logWarnings = engine::log::warningCount();
    if (recording_ && !recording_->write(options_.recordPath)) return 1;
    if (!options_.reportPath.empty() && !report.write(options_.reportPath)) return 1;
    // Read from the report's copy, since tearDown() has destroyed the autoplayer. This status
    // takes precedence over a failed screenshot or store commit, but not over a recording or
    // report that could not be written.
    if (report.autoplay && report.autoplay->gaveUp) return 3;
    return screenshotFailed_ || !saved ? 1 : 0;
}

// Needs openContent() to have run unless --prefs is given. An empty result means there is no file
// to save in, which startStore() turns into a store in memory.
std::string Program::prefsPath() const {
    if (!options_.prefsPath.empty()) return options_.prefsPath;
    const std::string& folder = content_->storeFolder();
    return folder.empty() ? std::string() : engine::PreferenceStore::defaultPath(folder);
}

// The first loop compares five paths with the store, the second tests the first four for writing.
// The second picks them by index, so the input script, which is read and not written, must stay
// last, and a new output belongs before it and in that list.
bool Program::checkOutputPaths() const {
    // The store is never one of the other files: writing a report over it would destroy it.
    const struct {
        const char* option;
        const std::string& path;
    } others[] = {{"--report", options_.reportPath},
                  {"--screenshot", options_.screenshotPath},
                  {"--record", options_.recordPath},
                  {"--commit-log", options_.commitLogPath},
                  {"--input-script", options_.inputScript}};
    const std::string store = prefsPath();
    for (const auto& other : others) {
        if (!store.empty() && !other.path.empty() && engine::sameFile(store, other.path)) {
            engine::log::error("{} {} names the preference store; the store is not overwritten", other.option,
                               other.path);
            return false;
        }
    }
    // An output that cannot be written is found now, not after the whole run.
    for (const auto& output : {others[0], others[1], others[2], others[3]}) {
        std::string problem;
        if (!output.path.empty() && !engine::canWriteFile(output.path, problem)) {
            engine::log::error("{} {}: cannot be written: {}", output.option, output.path, problem);
            return false;
        }
    }
    return true;
}

// A recording fixes what the run began with; its seed, scene and screen replace the command line's.
bool Program::readReplay() {
    if (options_.inputScript.empty()) return true;
    std::string problem;
    replay_ = RunRecording::readReplay(options_.inputScript, problem);
    // The error text is tested first because an empty replay_ has two meanings: a malformed
    // recording, which sets the text, or a plain input script, which leaves it empty and lets the
    // run go on with the command line's values.
    if (!problem.empty()) {
        engine::log::error("{}", problem);
        return false;
    }
    if (replay_) {
        // Members absent from the file arrive as RunRecording's defaults and replace the options
        // too. Without a "scene", for example, the name becomes empty and loadContent() takes the
        // project's first scene even if --scene was given.
        options_.seed = replay_->seed;
        options_.scene = replay_->scene;
        options_.screen = replay_->screen;
    }
    return true;
}

bool Program::openContent() {
    world_ = std::make_unique<engine::World>();
    types_ = std::make_unique<engine::TypeRegistry>();
    registerAllTypes(*types_);
    content_ = std::make_unique<engine::ContentLibrary>(*world_, contentFolder(), *types_);
    try {
        // Called for its exception, not its result: a ContentError raised here is caught and
        // logged, while prefsPath() asks the same question later with no catch around it.
        content_->storeFolder();
        return true;
    } catch (const engine::ContentError& error) {
        engine::log::error("{}", error.what());
        return false;
    }
}

// Builds from the store outwards and loads the scene last, when the services and systems it may
// use are in place. On false the parts already built stay in their members, and the destructor's
// tearDown() releases them.
bool Program::setUp() {
    if (!startStore()) return false;
    world_->provide(prefs_.get());

    input_ = std::make_unique<engine::input::InputSystem>();
    world_->provide(input_.get());
    input_->setScreenSize(static_cast<int>(options_.screen.x), static_cast<int>(options_.screen.y));
    inputFrames_ = std::make_unique<engine::input::InputFrameSystem>(*input_);
    // Loads the same file that readReplay() looked at, this time for its events. In a replay the
    // frame lengths come from replay_ and the input from here.
    if (!options_.inputScript.empty()) {
        std::string problem;
        auto script = engine::input::InputScript::load(options_.inputScript, problem);
        if (!script) {
            engine::log::error("{}", problem);
            return false;
        }
        inputFrames_->play(std::move(*script));
    }
    world_->addSystem(*inputFrames_);
    physics_ = std::make_unique<engine::PhysicsSystem>(*world_);
    // Nothing draws a headless run: its bodies need no render poses, its interface no draw list.
    physics_->setDrawn(!options_.headless);
    game::ShopLayers::Configure(physics_->layers());
    tweens_ = std::make_unique<engine::TweenSystem>(*world_);

    // The interface lays out headless too, so buttons work under scripted input.
    fontMetrics_ = std::make_unique<engine::GlyphFontMetrics>();
    sprites_ = std::make_unique<engine::SpriteLibrary>();
    sprites_->loadFolder(std::filesystem::path(contentFolder()) / "sprites");
    ui_ = std::make_unique<engine::UiSystem>(*world_, options_.screen);
    // The interface gets plain pointers to the metrics and the sprites. Program owns both, and
    // tearDown() resets ui_ while they are still alive.
    ui_->setFontMetrics(fontMetrics_.get());
    ui_->setDrawn(!options_.headless);
    ui_->setSpriteSizes(sprites_.get());
    world_->addSystem(*ui_);
    // Made for each run, with or without an autoplayer, because shouldStop() and makeReport() use
    // it without a null check. The autoplayer takes a reference to it, so it is built first here
    // and destroyed after the autoplayer.
    tally_ = std::make_unique<LevelTally>(*world_);
    world_->addSystem(*tally_);
    if (options_.autoplay) {
        autoplayer_ = std::make_unique<Autoplayer>(*world_, *input_, *tally_);
        world_->addSystem(*autoplayer_);
    }
    if (options_.checkPhysics) {
        physicsWatch_ = std::make_unique<PhysicsWatch>(*world_);
        world_->addSystem(*physicsWatch_);
    }
    // Every event reaches the recording at the start of the frame that applies it.
    routeInputToUi(*input_, *ui_, [this](const engine::input::InputEvent& event) {
        if (recording_) recording_->addEvent(world_->clock().time, event);
    });
    return loadContent();
}

// A replay starts from the recorded store and, without --prefs, keeps it in memory, so replaying a
// player's file never touches the developer's own save.
bool Program::startStore() {
    if (replay_ && options_.prefsPath.empty()) {
        prefs_ = std::make_unique<engine::PreferenceStore>();
    } else if (prefsPath().empty()) {
        engine::log::warn("{}/project.json names no storeFolder and there is no --prefs; progress is not saved",
                          contentFolder());
        prefs_ = std::make_unique<engine::PreferenceStore>();
    } else {
        // Tells the store whether its path was derived from the project's store folder or given by
        // the user with --prefs.
        const auto owner = options_.prefsPath.empty() ? engine::PreferenceStore::PathOwner::Game
                                                      : engine::PreferenceStore::PathOwner::User;
        prefs_ = std::make_unique<engine::PreferenceStore>(prefsPath(), owner);
        if (!prefs_->refusal().empty()) return false;
    }
    if (!options_.commitLogPath.empty()) {
        std::string problem;
        commitLog_ = CommitLog::open(options_.commitLogPath, *prefs_, problem);
        if (!commitLog_) {
            engine::log::error("--commit-log {}: cannot be opened: {}", options_.commitLogPath, problem);
            return false;
        }
    }
    if (replay_) {
        // Clears the store so that it holds exactly the recorded entries. With --prefs this is the
        // store opened at that path, so what it held before gives way to the recording.
        prefs_->deleteAll();
        for (const auto& [key, value] : replay_->prefs) {
            // Each stored type goes to its own setter, so an int comes back as an int and not as a
            // float. A type added to PrefValue would still compile here but match no branch and be
            // dropped without a word, so it needs a line of its own.
            std::visit(
                [&, &key = key](const auto& stored) {
                    using T = std::decay_t<decltype(stored)>;
                    if constexpr (std::is_same_v<T, std::int32_t>) prefs_->setInt(key, stored);
                    if constexpr (std::is_same_v<T, float>) prefs_->setFloat(key, stored);
                    if constexpr (std::is_same_v<T, std::string>) prefs_->setString(key, stored);
                },
                value);
        }
    }
    // Comes after the replay's entries are in, so the copy shows what this run really begins with,
    // also when a replay is itself being recorded. The screen set here is provisional:
    // beforeFrame() replaces it at the first frame.
    if (!options_.recordPath.empty()) {
        recording_.emplace();
        recording_->seed = options_.seed;
        recording_->screen = options_.screen;
        recording_->prefs = prefs_->entries();
    }
    return true;
}

std::string Program::contentFolder() const {
    return options_.contentDir.empty() ? defaultContentFolder_ : options_.contentDir;
}

bool Program::loadContent() {
    const std::string folder = contentFolder();
    try {
        // Checked before any scene is built, so faulty content ends the run in start() and not in
        // the middle of play.
        content_->validateAll();
        content_->checkRequiredAssets();
        // A level list without levels would leave the game with nothing to load.
        if (content_->contains(game::TemplatesContainer::kLevelListName)) {
            content_->load<game::TemplatesContainer>(game::TemplatesContainer::kLevelListName).Check(*content_);
        }
        const std::vector<std::string>& scenes = content_->sceneNames();
        std::string scene = options_.scene;
        if (scene.empty()) {
            if (scenes.empty()) {
                engine::log::warn("{}/project.json lists no scene; the world stays empty", folder);
                return true;
            }
            scene = scenes.front();
        } else if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) {
            std::string known;
            for (const std::string& name : scenes) known += (known.empty() ? "" : ", ") + name;
            engine::log::error("--scene: no scene named '{}' in {} (scenes: {})", scene, folder, known);
            return false;
        }
        // Records the name that was settled on, not the option, so a replay does not depend on
        // which scene the project lists first. With no scene at all the name stays empty.
        if (recording_) recording_->scene = scene;
        world_->setSceneBuilder(content_->sceneBuilder());
        return world_->loadSceneNow(scene);
    } catch (const engine::ContentError& error) {
        engine::log::error("{}", error.what());
        return false;
    }
}

// Any one condition ends the run, and a limit that was not given does not count. It is asked
// before a frame, so --frames 3 runs three frames and stops when the count has reached 3.
bool Program::shouldStop() const {
    if (stopRequested) return true;
    if (autoplayer_ && autoplayer_->gaveUp()) return true;
    if (options_.levels && tally_->completed().size() >= static_cast<std::size_t>(*options_.levels)) return true;
    const engine::Clock& clock = world_->clock();
    if (options_.frames && clock.frameCount >= *options_.frames) return true;
    // The clock is a sum of frame lengths and may end a hair below the exact value. For --seconds
    // 1, sixty frames of 1/60 s could add up to just under 1, and without the tolerance a 61st
    // frame would run.
    if (options_.seconds && clock.time + 1e-9 >= *options_.seconds) return true;
    return false;
}

bool Program::headlessFrame() {
    constexpr double kFrameSeconds = 1.0 / 60.0;
    if (shouldStop()) return false;
    double seconds = kFrameSeconds;
    // Asked after shouldStop(), because a successful call uses up one recorded frame; a run that
    // is ending must not take it.
    if (replay_ && !nextReplayFrame(seconds)) return false;
    const auto frameStart = WallClock::now();
    // Gets the same length as runFrame() below, so the recording holds exactly what the world was
    // advanced by.
    beforeFrame(seconds);
    world_->runFrame(seconds);
    slowestFrameSeconds_ = std::max(slowestFrameSeconds_, secondsSince(frameStart));
    return true;
}

// The recorded frame lengths in order; false once they are used up, which ends the replay.
bool Program::nextReplayFrame(double& seconds) {
    const auto& frames = replay_->frames;
    // Moves on when the current run is used up. With runs of 0.02 s twice and 0.01 s once, the
    // calls give 0.02, 0.02 and 0.01: the third finds 2 == 2 and steps to the second run, and the
    // fourth steps past the end and returns false.
    while (replayRun_ < frames.size() && replayFramesInRun_ == frames[replayRun_].count) {
        ++replayRun_;
        replayFramesInRun_ = 0;
    }
    if (replayRun_ == frames.size()) return false;
    ++replayFramesInRun_;
    seconds = frames[replayRun_].seconds;
    return true;
}

// The screen is taken at the first frame, when a window has reported its drawable size.
void Program::beforeFrame(double seconds) {
    if (!recording_) return;
    const engine::Vec2 screen = input_->screenSize();
    // An empty frame list marks the first frame, since addFrame() below fills it on each call. The
    // test must therefore stay ahead of that call.
    if (recording_->frames.empty()) {
        recording_->screen = screen;
    } else if (screen != recording_->screen && !screenChangeLogged_) {
        engine::log::warn("--record: the screen changed to {}x{}; a replay keeps {}x{}", screen.x, screen.y,
                          recording_->screen.x, recording_->screen.y);
        screenChangeLogged_ = true;
    }
    recording_->addFrame(seconds);
}

bool Program::openWindow() {
    windowed_ = std::make_unique<WindowedRun>(*world_, *input_, *ui_, *sprites_);
    if (!windowed_->open(options_.screen, content_->title())) {
        engine::log::error("cannot open a window; --headless runs without one");
        return false;
    }
    // Gives windowed frames the same bookkeeping as headless ones, so --record works in both.
    windowed_->setFrameListener([this](double seconds) { beforeFrame(seconds); });
    return true;
}

// Collects the figures without changing the run. The store, the world and the tally must exist;
// parts that depend on what the scene holds are filled when found and otherwise left as the
// report's defaults.
RunReport Program::makeReport(double wallSeconds) const {
    RunReport report;
    const engine::Clock& clock = world_->clock();
    report.gold = prefs_->getInt("Gold", 0);
    report.playerLevel = prefs_->getInt("Level", 1);
    report.levelIndex = prefs_->getInt("CurrentLevelNumber", 0);
    report.gameSeconds = clock.time;
    report.frames = clock.frameCount;
    report.physicsSteps = clock.stepCount;
    report.wallSeconds = wallSeconds;
    report.slowestFrameMs = slowestFrameSeconds_ * 1000.0;
    report.logErrors = engine::log::errorCount();
    report.logWarnings = engine::log::warningCount();
    report.peakRssKb = peakResidentKb();
    report.levels = tally_->completed();
    report.levelsCompleted = static_cast<int>(report.levels.size());
    report.upgradesBought = tally_->upgradesBought();
    if (autoplayer_) report.autoplay = RunReport::Autoplay{autoplayer_->gaveUp(), autoplayer_->reason()};
    if (const game::InputManager* input = game::InputManager::Instance(*world_)) {
        report.joystick = RunReport::Joystick{input->CurrentDirection(), input->IsMoving()};
    }
    // The cast gives null both when there is no hero and when it is of another class, and then
    // neither the hero nor the stack is reported. A hero without a hips body still reports its
    // stack.
    if (auto* hero = dynamic_cast<game::HeroController*>(game::Locator::HeroController(*world_))) {
        if (const engine::RigidBody* hips = hero->HeroPhysicsAnimator().HipsBody()) {
            report.hero = RunReport::Hero{hips->position(), engine::headingDegrees(hips->rotation())};
        }
        report.stack = RunReport::Stack{hero->GrabberModule().CurrentThings(), hero->GrabberModule().MaxThings()};
    }
    if (const auto* ui = world_->findComponent<game::SceneUI>()) report.window = ui->ShownWindowName();
    for (const game::ShownButton& button : game::ShownButtons(*world_)) {
        report.buttons.push_back({button.name, button.min, button.size, button.interactable});
    }
    if (const game::Level* level = game::Locator::Level(*world_)) {
        report.level = RunReport::Level{level->sceneObject().name(), level->Progress().CurrentValue,
                                        static_cast<int>(level->Progress().MaxValue()), level->LevelStarted(),
                                        level->IsCompleted()};
        if (const auto* game = world_->findComponent<game::MainController>()) {
            report.level->index = game->ShownLevelIndex();
            report.level->number = game->ShownLevelNumber();
        }
    }
    if (const game::RunTotals* totals = game::Locator::Totals(*world_)) report.totals = *totals;
    if (const game::Level* level = game::Locator::Level(*world_)) addStaff(level->sceneObject(), report.staff);
    return report;
}

// Must work after a setup that stopped halfway and when called twice, hence the null checks.
bool Program::tearDown() {
    windowed_.reset();
    // The scene's objects go first, while the store, the input and the systems they may use still
    // exist.
    if (world_) world_->unloadAll();
    // The event routing made in setUp() involves ui_, so the input stops reporting events before
    // ui_ is destroyed.
    if (input_) input_->setEventListener(nullptr);
    if (ui_ && world_) world_->removeSystem(*ui_);
    ui_.reset();
    // The world was given references to these systems, so each is removed from it before being
    // destroyed. The list runs in the reverse of the order in which setUp() added them.
    const std::initializer_list<engine::FrameSystem*> programSystems{physicsWatch_.get(), autoplayer_.get(),
                                                                     tally_.get()};
    for (engine::FrameSystem* system : programSystems) {
        if (system && world_) world_->removeSystem(*system);
    }
    if (physicsWatch_) physicsWatch_->logWidestGaps();
    physicsWatch_.reset();
    autoplayer_.reset();
    tally_.reset();
    tweens_.reset();
    physics_.reset();
    // The library was built on references to the world and the type registry, so it goes before
    // both.
    content_.reset();
    world_.reset();
    types_.reset();
    // This system is not removed from the world, so it has to outlive it. It also refers to
    // input_, which therefore goes after it.
    inputFrames_.reset();
    input_.reset();
    bool saved = true;
    if (prefs_) {
        // The commit waits until the world is gone, so values written while the scene unloads are
        // saved too. A store in memory has nothing to commit and counts as saved.
        if (prefs_->persistent() && !prefs_->commit()) {
            engine::log::error("the preference store {} was not saved; this run's changes are lost", prefs_->path());
            saved = false;
        }
        // The log was opened on this store, so it stays through the final commit and is closed
        // before the store goes.
        commitLog_.reset();
        prefs_.reset();
    }
    return saved;
}
