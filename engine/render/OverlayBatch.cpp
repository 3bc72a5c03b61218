/*
 * Collects coloured quads as CPU vertices and draws them with few calls while keeping their order.
 * A frame goes clear, addQuad for its quads, then draw, which uploads everything at once and
 * issues one call per run. The runs cut the vertex list into back-to-back stretches, so the two
 * lists must change together.
 */
#include "engine/render/OverlayBatch.h"

#include <cstddef>

namespace engine {

namespace {

// GL takes an offset into the bound buffer in the place of a pointer.
void* offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }  // NOLINT(performance-no-int-to-ptr)

}  // namespace

OverlayBatch::OverlayBatch() {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, glyph)));
    glBindVertexArray(0);
}

OverlayBatch::~OverlayBatch() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void OverlayBatch::clear() {
    vertices_.clear();
    runs_.clear();
}

void OverlayBatch::addQuad(const ScreenRect& rect, const UvRect& uv, const Color& color, int texture) {
    const bool glyph = texture == kGlyph;
    // Glyph quads join whatever run is open. Glyph, sprite 0, glyph, sprite 2 gives two runs: the
    // first opens as kGlyph, becomes texture 0 and holds 18 vertices; the second starts at vertex
    // 18 with texture 2.
    if (runs_.empty() || (!glyph && runs_.back().texture != texture && runs_.back().texture != kGlyph)) {
        runs_.push_back({texture, GLint(vertices_.size()), 0});
    } else if (!glyph && runs_.back().texture == kGlyph) {
        runs_.back().texture = texture;  // a run of glyphs so far takes the first sprite texture it meets
    }
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    const float flag = glyph ? 1.0f : 0.0f;
    // The rectangle's top edge shows the texture's top row.
    const Vertex bottomLeft{{x0, y0}, {uv.left, uv.bottom}, color, flag};
    const Vertex bottomRight{{x1, y0}, {uv.right, uv.bottom}, color, flag};
    const Vertex topRight{{x1, y1}, {uv.right, uv.top}, color, flag};
    const Vertex topLeft{{x0, y1}, {uv.left, uv.top}, color, flag};
    // Two triangles with no shared vertices; quadCount relies on the six per quad.
    vertices_.insert(vertices_.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
    runs_.back().count += 6;
}

int OverlayBatch::draw(const std::function<void(int texture)>& bindTexture) {
    if (vertices_.empty()) return 0;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto bytes = GLsizeiptr(vertices_.size() * sizeof(Vertex));
    if (bytes > capacity_) capacity_ = bytes * 2;
    // Passing null asks for new storage, so the upload need not wait for draws still reading the
    // old one.
    glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
    for (const Run& run : runs_) {
        // Still kGlyph when the run holds glyphs alone, so the callback must accept that value.
        bindTexture(run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glBindVertexArray(0);
    return int(runs_.size());
}

}  // namespace engine
