#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

#include <memory>

// The game's scenes as the headless program hosts them, with taps given to the interface directly
// (no input system): physics, tweens and the interface on a 540 × 960 screen, an in-memory preference
// store, every game type and the content folder.
class InterfaceWorld {
public:
    InterfaceWorld();
    ~InterfaceWorld();
    InterfaceWorld(const InterfaceWorld&) = delete;
    InterfaceWorld& operator=(const InterfaceWorld&) = delete;

    void frame() { world.runFrame(1.0 / 60); }
    void run(double seconds);

    std::unique_ptr<engine::PreferenceStore> store = std::make_unique<engine::PreferenceStore>();
    engine::World world;
    engine::PhysicsSystem physics{world};
    engine::TweenSystem tweens{world};
    engine::UiSystem ui{world, {540, 960}};
    engine::TypeRegistry types;
    std::unique_ptr<engine::ContentLibrary> library;
};
