// The browser's Window: the page's <canvas id="canvas"> with a WebGL 2 context, its mouse and touch
// events and the window's keys through emscripten's HTML5 API. The drawing buffer follows the canvas's
// CSS size times the device pixel ratio. Events are queued by the browser's callbacks and handed out
// by pollEvents, so the game sees them at frame start as on the desktop.
#include "engine/window/Window.h"

#include "engine/log/Log.h"
#include "engine/window/CanvasInput.h"

#include <emscripten/html5.h>

#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

struct Window::Backend {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    CanvasInput input;
    std::vector<WindowEvent> pending;
    int drawableWidth = 1;
    int drawableHeight = 1;
    double cssWidth = 1;
    double cssHeight = 1;

    // Sizes the drawing buffer to the canvas's CSS box at the device's pixel ratio; true when it changed.
    bool fitCanvas() {
        emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
        const double ratio = emscripten_get_device_pixel_ratio();
        const int width = std::max(1, int(std::lround(cssWidth * ratio)));
        const int height = std::max(1, int(std::lround(cssHeight * ratio)));
        input.setSizes(float(cssWidth), float(cssHeight), width, height);
        if (width == drawableWidth && height == drawableHeight) return false;
        drawableWidth = width;
        drawableHeight = height;
        emscripten_set_canvas_element_size(kCanvas, width, height);
        return true;
    }

    void push(const std::optional<WindowEvent>& event) {
        if (event) pending.push_back(*event);
    }
};

namespace {

using Backend = Window::Backend;

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& backend = *static_cast<Backend*>(data);
    const CanvasInput::Mouse kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? CanvasInput::Mouse::Down
                                    : type == EMSCRIPTEN_EVENT_MOUSEUP ? CanvasInput::Mouse::Up
                                                                       : CanvasInput::Mouse::Move;
    backend.push(backend.input.mouse(kind, float(event->targetX), float(event->targetY), event->button));
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& backend = *static_cast<Backend*>(data);
    const CanvasInput::Touch kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? CanvasInput::Touch::Start
                                    : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? CanvasInput::Touch::Move
                                    : type == EMSCRIPTEN_EVENT_TOUCHEND  ? CanvasInput::Touch::End
                                                                         : CanvasInput::Touch::Cancel;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) continue;
        backend.push(backend.input.touch(kind, point.identifier, float(point.targetX), float(point.targetY)));
    }
    // Handled here, so the browser neither scrolls nor makes mouse events of the touch.
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    auto& backend = *static_cast<Backend*>(data);
    backend.push(backend.input.key(type == EMSCRIPTEN_EVENT_KEYDOWN, event->code, event->repeat));
    return CanvasInput::handles(event->code) ? EM_TRUE : EM_FALSE;
}

void listen(Backend* backend) {
    emscripten_set_mousedown_callback(kCanvas, backend, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, backend, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, backend, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, backend, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, backend, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, backend, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, backend, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, backend, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, backend, EM_TRUE, onKey);
}

void stopListening() {
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

}  // namespace

std::unique_ptr<Window> Window::open(const Options&) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        log::error("Window: this browser gives the canvas no WebGL 2 context (error {})", int(context));
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    auto backend = std::make_unique<Backend>();
    backend->context = context;
    backend->fitCanvas();
    listen(backend.get());
    return std::unique_ptr<Window>(new Window(std::move(backend)));
}

Window::Window(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

Window::~Window() {
    stopListening();
    emscripten_webgl_destroy_context(backend_->context);
}

void Window::pollEvents(const std::function<void(const WindowEvent&)>& listener) {
    // Checked every frame: the page's layout changes the canvas's box also without a resize event
    // (a phone's address bar sliding away, a rotation).
    if (backend_->fitCanvas()) {
        WindowEvent event;
        event.type = WindowEventType::Resized;
        event.width = backend_->drawableWidth;
        event.height = backend_->drawableHeight;
        backend_->pending.push_back(event);
    }
    std::vector<WindowEvent> events;
    events.swap(backend_->pending);
    for (const WindowEvent& event : events) listener(event);
}

// The browser shows the drawing buffer when the animation frame's callback returns.
void Window::swapBuffers() {}

Vec2 Window::drawableSize() const { return {float(backend_->drawableWidth), float(backend_->drawableHeight)}; }

Vec2 Window::windowSize() const { return {float(backend_->cssWidth), float(backend_->cssHeight)}; }

}  // namespace engine
