/*
 * Gives each drawing test a fresh window and renderer, or skips it when no display or context is
 * available.
 */
#include "GlTestWindow.h"

#include <cstdlib>

using namespace engine;

void GlTestWindow::SetUp() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        GTEST_SKIP() << "no display: install xvfb-run (package xvfb) to run the drawing tests";
    }
    window = Window::open({.title = "test", .width = 200, .height = 300, .vsync = false});
    if (!window) GTEST_SKIP() << "no window with an OpenGL 3.3 core context could be opened";
    renderer = Renderer::create();
    ASSERT_NE(renderer, nullptr);
    size = window->drawableSize();
}

// Image rows count from the top: in a frame 300 high, y = 0 reads row 299.
Color GlTestWindow::pixelFromBottom(const Image& frame, int x, int y) { return frame.pixel(x, frame.height() - 1 - y); }
