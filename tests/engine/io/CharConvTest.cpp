/*
 * Compares the engine's own float writer and double reader with std::to_chars and std::from_chars,
 * which serve as the reference. Values go through both versions, and the text, the error code, the
 * end position and the resulting bits have to agree. Where the two differ by design, as with
 * infinities and NaNs on reading, the expected result is written out instead.
 */
#include "engine/io/CharConv.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Without a format argument, to_chars writes the shortest text that reads back as the same float.
// It adds no terminating zero, so the string is built from the start and end pointers.
std::string standardText(float value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string fallbackText(float value) {
    char text[64];
    const auto [end, error] = engine::charconv::shortestFloat(text, text + sizeof text, value);
    EXPECT_EQ(error, std::errc());
    return std::string(text, end);
}

// Every float that tends to trip a shortest-digits search: powers of two (where the gap below is
// half the gap above) and their neighbours, powers of ten, the ends of the range and subnormals.
std::vector<float> awkwardFloats() {
    // 16777216 is 2^24, where floats stop holding every integer, so the literal 16777217 rounds to
    // the same value. Both signs of zero are listed because their texts differ.
    std::vector<float> values{0.0f,
                              -0.0f,
                              1.0f,
                              0.1f,
                              0.001f,
                              1e11f,
                              100.0f,
                              123456.0f,
                              1e-5f,
                              FLT_MIN,
                              FLT_MAX,
                              FLT_TRUE_MIN,
                              -FLT_MAX,
                              16777216.0f,
                              16777217.0f,
                              9.999999e-5f,
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()};
    // The exponents span every power of two a float can hold, from the smallest subnormal, 2^-149,
    // to 2^127. Each is added with its neighbour on either side.
    for (int exponent = -149; exponent <= 127; ++exponent) {
        const float power = std::ldexp(1.0f, exponent);
        values.insert(values.end(), {power, std::nextafter(power, 0.0f), std::nextafter(power, FLT_MAX)});
    }
    // Powers of ten have the shortest texts, while the floats right next to them need many digits.
    // The range runs from 10^-45, down among the subnormals, to 10^38, just below the largest
    // float.
    for (int exponent = -45; exponent <= 38; ++exponent) {
        const float power = std::pow(10.0f, float(exponent));
        values.insert(values.end(), {power, std::nextafter(power, 0.0f), std::nextafter(power, FLT_MAX)});
    }
    return values;
}

TEST(CharConvTest, ShortestFloatWritesWhatTheStandardLibraryWrites) {
    for (const float value : awkwardFloats()) ASSERT_EQ(fallbackText(value), standardText(value)) << value;

    // The fixed seed repeats the same 200000 bit patterns in each run, so a failure can be
    // reproduced. Taking raw bits spreads the values over all exponents, where a uniform range of
    // floats would hardly touch the small ones.
    std::mt19937 bits(7);
    for (int i = 0; i < 200000; ++i) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        // The standard library may write a NaN's sign or payload in its own way, so these patterns
        // have no fixed text to compare with.
        if (std::isnan(value)) continue;
        ASSERT_EQ(fallbackText(value), standardText(value)) << std::bit_cast<std::uint32_t>(value);
    }
}

TEST(CharConvTest, ShortestFloatRefusesABufferTooSmall) {
    char text[4];
    // 0.15625 needs seven characters and the buffer holds four. As with to_chars, the failure
    // returns the end of the buffer as the pointer.
    const auto [end, error] = engine::charconv::shortestFloat(text, text + sizeof text, 0.15625f);
    EXPECT_EQ(error, std::errc::value_too_large);
    EXPECT_EQ(end, text + sizeof text);
    EXPECT_EQ(fallbackText(std::nanf("")), "nan");
}

TEST(CharConvTest, DecimalDoubleReadsWhatTheStandardLibraryReads) {
    // Many of these are only partly numbers, and the reader must stop where the standard one does:
    // "1e+" is read as 1 with one character used, "1.5.2" stops after "1.5", and "+1" is refused
    // because a leading plus is not accepted. The long entry ending in e276 is the largest finite
    // double written with 33 digits, and 2.2250738585072011e-308 lies just below the smallest
    // normal one.
    const char* const texts[] = {"0",
                                 "12.5",
                                 "-3.25",
                                 "1e5",
                                 "1E-3",
                                 ".5",
                                 "5.",
                                 "1e",
                                 "1e+",
                                 "2e-x",
                                 "abc",
                                 "",
                                 "-",
                                 ".",
                                 "-.e",
                                 "0.1",
                                 "007",
                                 "1.5.2",
                                 "12 3",
                                 "+1",
                                 "1e-310",
                                 "179769313486231570000000000000000e276",
                                 "123456789012345678901234567890.000000000000000000000001",
                                 "2.2250738585072011e-308",
                                 "0.30000000000000004",
                                 "0e999999999999"};
    for (const char* text : texts) {
        const std::string input(text);
        // Both results start at -1, so for refused text such as "abc" the comparison also shows
        // that the fallback left its output alone, as from_chars does.
        double standard = -1;
        double fallback = -1;
        const auto want = std::from_chars(input.data(), input.data() + input.size(), standard);
        const auto got = engine::charconv::decimalDouble(input.data(), input.data() + input.size(), fallback);
        EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
        EXPECT_EQ(got.ptr - input.data(), want.ptr - input.data()) << '"' << text << '"';
        // Comparing bits instead of values catches an error in the last digit and would also tell
        // -0 from 0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(fallback), std::bit_cast<std::uint64_t>(standard)) << '"' << text << '"';
    }
}

// Beyond a double's range the value is left as it was; infinities and NaNs are not numbers here.
TEST(CharConvTest, DecimalDoubleRefusesWhatNoFiniteDoubleHolds) {
    // The expected codes are listed by hand because from_chars itself accepts "inf" and "nan".
    // 1e-400 is too small even for a subnormal and is reported as out of range, not rounded to
    // zero.
    const struct {
        const char* text;
        std::errc error;
    } cases[] = {{"1e400", std::errc::result_out_of_range},
                 {"-1e400", std::errc::result_out_of_range},
                 {"1e-400", std::errc::result_out_of_range},
                 {"inf", std::errc::invalid_argument},
                 {"nan", std::errc::invalid_argument}};
    for (const auto& each : cases) {
        const std::string input(each.text);
        double value = 42;
        const auto result = engine::charconv::decimalDouble(input.data(), input.data() + input.size(), value);
        EXPECT_EQ(result.ec, each.error) << each.text;
        EXPECT_EQ(value, 42) << each.text;
    }
}

}  // namespace
