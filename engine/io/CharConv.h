#pragma once

#include <charconv>
#include <version>

namespace engine {

// Float text as std::to_chars and std::from_chars make and read it. libc++ 13 (the browser
// toolchain's) has them for integers only; there the fallback below stands in, built on the C
// library's exactly rounded printf and strtod and never on the locale's decimal point.
namespace charconv {

// The shortest text that reads back as `value`: the fixed or the scientific form ("0.001", "1e+11"),
// whichever is shorter, fixed on a tie; "inf", "-inf", "nan" for the rest.
std::to_chars_result shortestFloat(char* first, char* last, float value);

// Reads `[-]digits[.digits][e[+-]digits]` as the nearest double. Infinities and NaNs are refused
// like any other text that is not a number.
std::from_chars_result decimalDouble(const char* first, const char* last, double& value);

}  // namespace charconv

#if defined(__cpp_lib_to_chars)
inline std::to_chars_result toChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
inline std::to_chars_result toChars(char* first, char* last, float value) {
    return charconv::shortestFloat(first, last, value);
}
inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return charconv::decimalDouble(first, last, value);
}
#endif

}  // namespace engine
