/*
 * Measures text by counting code points, with one shared instance for all callers.
 */
#include "engine/ui/UiFallbackFontMetrics.h"

#include <algorithm>

namespace engine {

const UiFallbackFontMetrics& UiFallbackFontMetrics::instance() {
    static const UiFallbackFontMetrics metrics;
    return metrics;
}

float UiFallbackFontMetrics::measure(std::string_view utf8, float size) const {
    int widest = 0;
    int line = 0;
    for (const char c : utf8) {
        if (c == '\n') {
            line = 0;
            continue;
        }
        // Continuation bytes (10xxxxxx) belong to the code point before them.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) widest = std::max(widest, ++line);
    }
    // "ab\nabcd" at size 20 has a widest line of 4 code points, so 0.5 * 20 * 4 = 40 pixels.
    return 0.5f * size * static_cast<float>(widest);
}

}  // namespace engine
