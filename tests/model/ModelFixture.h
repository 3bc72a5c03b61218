#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace game {
class PersistentPropertySaver;
}

// A running World with a PersistentPropertySaver in it and a fresh in-memory store as the current
// preferences.
class ModelFixture : public ::testing::Test {
protected:
    ModelFixture();
    ~ModelFixture() override;

    // Runs 1/60 s frames until the game clock reaches `seconds`.
    void runUntil(double seconds);

    std::unique_ptr<engine::PreferenceStore> store = std::make_unique<engine::PreferenceStore>();
    engine::World world;
    game::PersistentPropertySaver* saver = nullptr;
};
