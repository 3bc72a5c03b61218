/*
 * Opens an SDL window with an OpenGL context, feeds its events through the translator to a
 * listener and presents finished frames. open() acquires in a fixed order, SDL subsystems, window,
 * then context; a step that fails releases what was already acquired, and the destructor undoes
 * all of it in reverse. The translator keeps its own copy of the sizes, refreshed when the window
 * is made and on each window event.
 */
#include "engine/window/Window.h"

#include "engine/log/Log.h"
#include "engine/window/SdlEventTranslator.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace engine {

namespace {

// Without a display SDL quietly falls back to its offscreen driver: a window nobody can see, in a
// program that never ends. That driver is used only when SDL_VIDEODRIVER asks for it.
bool fellBackToOffscreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") != 0) return false;
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The hint may list several drivers separated by commas, so a substring match is enough to
    // count as a request. SDL_GetHint also reads the environment variable of the same name.
    return !requested || !std::strstr(requested, "offscreen");
}

void setContextAttributes() {
    // SDL uses these when the window and context are made, so they must be set before
    // SDL_CreateWindow. The bit sizes are minimums; the driver may give more.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

// Plain handles with no destructor of their own; Window's destructor frees them.
struct Window::Backend {
    SDL_Window* window;
    SDL_GLContext context;
    SdlEventTranslator translator;

    void refreshSizes() {
        int width = 0, height = 0, drawableWidth = 0, drawableHeight = 0;
        SDL_GetWindowSize(window, &width, &height);
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        translator.setSizes(width, height, drawableWidth, drawableHeight);
    }
};

std::unique_ptr<Window> Window::open(const Options& options) {
    if (options.width <= 0 || options.height <= 0) {
        log::error("Window: size {}x{} is not positive", options.width, options.height);
        return nullptr;
    }
    // The pointer comes from our own touch handling; SDL must not turn mouse and touch into each other twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // SDL counts the users of a subsystem, so a successful start here needs exactly one
    // SDL_QuitSubSystem, on a failure path or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error("Window: cannot start SDL video: {}", SDL_GetError());
        return nullptr;
    }
    if (fellBackToOffscreen()) {
        log::error(
            "Window: no display to open a window on (DISPLAY and WAYLAND_DISPLAY lead nowhere); "
            "SDL_VIDEODRIVER=offscreen draws without one");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    setContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
        log::error("Window: cannot create a {}x{} window: {}", options.width, options.height, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        log::error("Window: cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Applies to the current context, which SDL_GL_CreateContext has just made current. Without
    // vsync the window still opens; a failure matters only when it was asked for.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        log::warn("Window: vsync is not available: {}", SDL_GetError());
    }
    return std::unique_ptr<Window>(new Window(std::make_unique<Backend>(Backend{window, context, {}})));
}

// Until sizes are set the translator assumes 1x1, which would misplace the first pointer events.
Window::Window(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) { backend_->refreshSizes(); }

Window::~Window() {
    SDL_GL_DeleteContext(backend_->context);
    SDL_DestroyWindow(backend_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last user of SDL also releases what SDL keeps for the whole process (its D-Bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::pollEvents(const std::function<void(const WindowEvent&)>& listener) {
    SDL_Event event;
    // The listener runs synchronously, once for each event that survives translation, in queue
    // order.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT) backend_->refreshSizes();
        if (const auto translated = backend_->translator.translate(event)) listener(*translated);
    }
}

void Window::swapBuffers() { SDL_GL_SwapWindow(backend_->window); }

Vec2 Window::drawableSize() const {
    // Asked of SDL on each call rather than read from the translator's copy, which changes only
    // with window events.
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(backend_->window, &width, &height);
    return {float(width), float(height)};
}

Vec2 Window::windowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(backend_->window, &width, &height);
    return {float(width), float(height)};
}

}  // namespace engine
