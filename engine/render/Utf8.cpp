/*
 * Decodes UTF-8 in one pass: the lead byte sets the sequence length, continuation bytes add six
 * bits each, and the result is checked before it is stored.
 */
#include "engine/render/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string result;
    // Each code point uses at least one byte, so this is enough room.
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            // The smallest code that needs this length; C0 80 decodes to 0, below 0x80, and is
            // rejected as overlong.
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            minimum = 0x10000;
        } else {
            result.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t read = 1;
        while (read < length && i + read < text.size() && isContinuation(static_cast<unsigned char>(text[i + read]))) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + read]) & 0x3F);
            ++read;
        }
        const bool complete = read == length;
        // Surrogates and codes above 0x10FFFF are not valid in UTF-8 either.
        const bool valid = complete && code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        result.push_back(valid ? code : kReplacement);
        // Skips only the bytes accepted, so E2 82 41 gives one U+FFFD and then 'A'.
        i += read;
    }
    return result;
}

}  // namespace engine
