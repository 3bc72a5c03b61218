/*
 * Forwards each text measurement to the shared glyph atlas, so the class holds no state of its own
 * and its instances are interchangeable.
 */
#include "engine/uidraw/GlyphFontMetrics.h"

#include "engine/render/GlyphAtlas.h"

namespace engine {

namespace {

const GlyphAtlas& font() { return GlyphAtlas::dejaVuSans(); }

}  // namespace

float GlyphFontMetrics::measure(std::string_view utf8, float size) const { return font().measure(utf8, size); }
float GlyphFontMetrics::ascent(float size) const { return font().ascent(size); }
float GlyphFontMetrics::descent(float size) const { return font().descent(size); }
float GlyphFontMetrics::lineHeight(float size) const { return font().lineHeight(size); }

}  // namespace engine
