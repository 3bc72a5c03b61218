#pragma once

#include "engine/math/Math.h"
#include "engine/render/ScreenRect.h"

#include "engine/render/Gl.h"

#include <functional>
#include <vector>

namespace engine {

// The 2D quads of one frame in the order they were added, drawn with one call per run of quads that
// share a sprite texture (glyph quads read the font texture and fit in any run).
class OverlayBatch {
public:
    static constexpr int kGlyph = -1;  // the texture of a glyph quad

    OverlayBatch();
    ~OverlayBatch();
    OverlayBatch(const OverlayBatch&) = delete;
    OverlayBatch& operator=(const OverlayBatch&) = delete;

    void clear();
    int quadCount() const { return int(vertices_.size() / 6); }
    void addQuad(const ScreenRect& rect, const UvRect& uv, const Color& color, int texture);
    // Draws every run, calling `bindTexture` before each; returns the number of draw calls.
    int draw(const std::function<void(int texture)>& bindTexture);

private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Color color;
        float glyph;
    };
    struct Run {
        int texture;
        GLint first;
        GLsizei count;
    };

    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    GLsizeiptr capacity_ = 0;
};

}  // namespace engine
