#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/haptics/HapticPreset.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/HandleTable.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "model/DefsFacade.h"
#include "model/PersistentItems.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A World with tweens, the interface at 540 x 960, an in-memory store, the game's content folder and
// small stat tables (Capacity 40, 90; Speed 30; Strength none beyond its first level).
class WindowsFixture : public ::testing::Test {
protected:
    WindowsFixture();
    ~WindowsFixture() override;

    // Builds a template of the content folder at the root of the scene.
    engine::SceneObject& instantiate(const std::string& name);
    void frame() { world.runFrame(1.0 / 60); }
    // Runs frames until `seconds` more game time has passed.
    void run(double seconds);
    // Presses and releases the pointer in the middle of the object's rectangle; false when no
    // rectangle is laid out there.
    bool tap(engine::SceneObject& object);
    // The haptic presets played since the last call.
    std::vector<engine::HapticPreset> takeHaptics();

    std::unique_ptr<engine::PreferenceStore> store = std::make_unique<engine::PreferenceStore>();
    engine::World world;
    engine::TweenSystem tweens{world};
    engine::UiSystem ui{world, {540, 960}};
    engine::TypeRegistry types;
    std::unique_ptr<engine::ContentLibrary> library;
    engine::HandleTable assets;
    game::DefsFacade defs;
    game::PersistentItems items;
};
