#pragma once

#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

// A world with a tween system, run in headless 1/60 s frames.
class TweenFixture : public ::testing::Test {
protected:
    void frames(int count) {
        for (int i = 0; i < count; ++i) world.runFrame(1.0 / 60.0);
    }
    int frame() const { return static_cast<int>(engine::Time::frameCount()); }

    engine::World world;
    engine::TweenSystem tweens{world};
};
