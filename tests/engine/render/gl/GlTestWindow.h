#pragma once

#include "engine/render/Renderer.h"
#include "engine/window/Window.h"

#include <gtest/gtest.h>

#include <memory>

// A small window and a renderer for tests that draw; the test skips when no display opens.
class GlTestWindow : public ::testing::Test {
protected:
    void SetUp() override;

    // Pixel at (x, y) from the bottom-left corner of a frame read back from the renderer.
    static engine::Color pixelFromBottom(const engine::Image& frame, int x, int y);

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Vec2 size{};
};
