#pragma once

#include "engine/math/Math.h"
#include "engine/window/WindowEvent.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The game's one window with its GL context. The build picks the platform: on the desktop an SDL
// window with OpenGL 3.3 core (opening it initialises SDL's video, destroying it shuts SDL down
// again); in the browser the page's canvas with WebGL 2 (see browser/BrowserWindow.cpp). Headless runs
// never create one.
class Window {
public:
    struct Options {
        std::string title;
        int width = 540;
        int height = 960;
        bool vsync = true;
        bool resizable = true;
    };

    // Null (with the reason in the log) when there is no display or no GL 3.3 core context.
    static std::unique_ptr<Window> open(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every pending event, translated, to `listener`.
    void pollEvents(const std::function<void(const WindowEvent&)>& listener);
    void swapBuffers();

    // Size in pixels of what the renderer draws into; larger than the window size on high-DPI screens.
    Vec2 drawableSize() const;
    Vec2 windowSize() const;

    // The platform's side, defined by its source file.
    struct Backend;

private:
    explicit Window(std::unique_ptr<Backend> backend);

    std::unique_ptr<Backend> backend_;
};

}  // namespace engine
