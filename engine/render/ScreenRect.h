#pragma once

namespace engine {

// A rectangle in screen pixels; (x, y) is its bottom-left corner, measured from the bottom-left of the screen.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// A rectangle of a texture in 0..1 image coordinates: `top` is the smaller row coordinate.
struct UvRect {
    float left = 0;
    float top = 0;
    float right = 1;
    float bottom = 1;
};

}  // namespace engine
