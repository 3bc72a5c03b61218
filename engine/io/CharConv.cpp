#include "engine/io/CharConv.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::charconv {

namespace {

// A decimal number as digits and a power of ten: value = mantissa × 10^exponent.
struct Decimal {
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

std::uint64_t powerOfTen(int exponent) {
    std::uint64_t power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

// "<mantissa>e<exponent>" holds no decimal point, so strtof reads it the same in every locale.
bool readsBackAs(const Decimal& decimal, float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(decimal.mantissa), decimal.exponent);
    return std::strtof(text, nullptr) == value;
}

// `magnitude` rounded to `digits` significant digits by printf, which rounds the exact value. Only
// the digits and the exponent are read, so the locale's decimal point does not matter.
Decimal rounded(double magnitude, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, magnitude);
    Decimal decimal;
    const char* at = text;
    for (; *at != 'e'; ++at) {
        if (*at >= '0' && *at <= '9') decimal.mantissa = decimal.mantissa * 10 + std::uint64_t(*at - '0');
    }
    decimal.exponent = std::atoi(at + 1) - (digits - 1);
    return decimal;
}

// The shortest decimal that reads back as `magnitude` (finite, above zero); of two that short, the
// nearer. printf's rounding is the nearest of its length; where it misses (the gap to the next float
// below is half the one above at a power of two), the neighbour on the other side can still hit.
Decimal shortest(float magnitude) {
    for (int digits = 1;; ++digits) {
        const Decimal nearest = rounded(magnitude, digits);
        if (readsBackAs(nearest, magnitude)) return nearest;
        // The neighbours of the same length: past 99…9 comes 10…0 one power up, before 10…0 comes
        // 99…9 one power down.
        const Decimal above = nearest.mantissa + 1 == powerOfTen(digits)
                                  ? Decimal{powerOfTen(digits - 1), nearest.exponent + 1}
                                  : Decimal{nearest.mantissa + 1, nearest.exponent};
        if (readsBackAs(above, magnitude)) return above;
        const Decimal below = nearest.mantissa == powerOfTen(digits - 1)
                                  ? Decimal{powerOfTen(digits) - 1, nearest.exponent - 1}
                                  : Decimal{nearest.mantissa - 1, nearest.exponent};
        if (readsBackAs(below, magnitude)) return below;
    }
}

// A whole number too long for its shortest digits is written exactly ("67108872", not "67108870"),
// as the standard library does; it has as many digits either way.
std::string fixedForm(float magnitude, const std::string& digits, int pointAfter) {
    const int count = int(digits.size());
    if (pointAfter >= count) {
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", double(magnitude));
        return whole;
    }
    if (pointAfter > 0) return digits.substr(0, std::size_t(pointAfter)) + "." + digits.substr(std::size_t(pointAfter));
    return "0." + std::string(std::size_t(-pointAfter), '0') + digits;
}

std::string scientificForm(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + tail;
}

std::to_chars_result put(char* first, char* last, const std::string& text) {
    if (last - first < std::ptrdiff_t(text.size())) return {last, std::errc::value_too_large};
    std::copy(text.begin(), text.end(), first);
    return {first + text.size(), std::errc()};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::to_chars_result shortestFloat(char* first, char* last, float value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return put(first, last, sign + "nan");
    if (std::isinf(value)) return put(first, last, sign + "inf");
    if (value == 0) return put(first, last, sign + "0");

    const float magnitude = std::fabs(value);
    Decimal decimal = shortest(magnitude);
    while (decimal.mantissa % 10 == 0) {
        decimal.mantissa /= 10;
        ++decimal.exponent;
    }
    const std::string digits = std::to_string(decimal.mantissa);
    // The point sits this many digits after the first one.
    const int pointAfter = int(digits.size()) + decimal.exponent;
    const std::string fixed = fixedForm(magnitude, digits, pointAfter);
    const std::string scientific = scientificForm(digits, pointAfter - 1);
    return put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

std::from_chars_result decimalDouble(const char* first, const char* last, double& value) {
    const char* at = first;
    const bool negative = at != last && *at == '-';
    if (negative) ++at;
    std::string digits;
    long long exponent = 0;
    const char* wholeStart = at;
    for (; at != last && isDigit(*at); ++at) digits += *at;
    const bool hadWhole = at != wholeStart;
    bool hadFraction = false;
    if (at != last && *at == '.') {
        const char* fractionStart = at + 1;
        const char* end = fractionStart;
        for (; end != last && isDigit(*end); ++end) {
            digits += *end;
            --exponent;
        }
        hadFraction = end != fractionStart;
        if (hadWhole || hadFraction) at = end;
    }
    if (!hadWhole && !hadFraction) return {first, std::errc::invalid_argument};

    // An exponent counts only when digits follow its letter and sign.
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* end = at + 1;
        const bool minus = end != last && *end == '-';
        if (end != last && (*end == '-' || *end == '+')) ++end;
        if (end != last && isDigit(*end)) {
            long long written = 0;
            for (; end != last && isDigit(*end); ++end) {
                // Far past any double's range; more digits change nothing.
                if (written < 100000) written = written * 10 + (*end - '0');
            }
            exponent += minus ? -written : written;
            at = end;
        }
    }

    const std::string text = (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
    errno = 0;
    const double read = std::strtod(text.c_str(), nullptr);
    const bool allZero = digits.find_first_not_of('0') == std::string::npos;
    if (errno == ERANGE && (std::isinf(read) || (read == 0 && !allZero))) return {at, std::errc::result_out_of_range};
    value = read;
    return {at, std::errc()};
}

}  // namespace engine::charconv
