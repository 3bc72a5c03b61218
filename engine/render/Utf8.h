#pragma once

#include <string>
#include <string_view>

namespace engine {

// Code points of UTF-8 text; a malformed or truncated sequence becomes U+FFFD and decoding goes on.
std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
