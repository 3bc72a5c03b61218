#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/InputFrameSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

#include <optional>
#include <string>

// What a test folder's world runs besides physics, and which game types its content may use.
struct HeadlessSetup {
    void (*registerGameTypes)(engine::TypeRegistry&) = nullptr;
    bool tweens = false;
    // Input events reach the world each frame, on a 1000 × 1000 screen.
    bool inputFrames = false;
};

// A headless World on the game's content folder for tests: physics, an input system and an in-memory
// preference store provided to it, the engine's types and the setup's game types, and templates spawned
// by name, the random numbers seeded as a run seeds them by default. Frames are 1/60 s, as in a headless run.
class HeadlessWorld {
public:
    explicit HeadlessWorld(const HeadlessSetup& setup);
    ~HeadlessWorld();
    HeadlessWorld(const HeadlessWorld&) = delete;
    HeadlessWorld& operator=(const HeadlessWorld&) = delete;

    // The root of a template of the content folder, at `position`.
    engine::SceneObject& spawn(const std::string& templateName, const engine::Vec3& position);
    // A static floor `side` metres square with its top at y = 0.
    engine::SceneObject& addFloor(float side);

    void frame() { world.runFrame(1.0 / 60); }
    void runSeconds(double seconds);
    // Runs frames until `done` holds or `seconds` have passed; true when it held.
    template <class Done>
    bool runUntil(Done&& done, double seconds) {
        const double end = world.clock().time + seconds;
        while (world.clock().time < end - 1e-9) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    double now() const { return world.clock().time; }

    engine::TypeRegistry types;
    engine::PreferenceStore store;
    engine::input::InputSystem input;
    engine::World world;
    engine::PhysicsSystem physics{world};
    std::optional<engine::TweenSystem> tweens;
    std::optional<engine::input::InputFrameSystem> inputFrames;
    engine::ContentLibrary library;
};
