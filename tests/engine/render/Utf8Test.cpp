#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Utf8, DecodesEveryLengthAndReplacesBrokenSequences) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"", U""},
        {"Gold 12", U"Gold 12"},
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"\xE2\x82\xAC"
         "5",
         U"\u20AC"
         "5"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFF"
         "b",
         U"a\uFFFD"
         "b"},                    // a byte that starts nothing
        {"\xE2\x82", U"\uFFFD"},  // cut short at the end
        {"\xE2"
         "A",
         U"\uFFFD"
         "A"},                        // cut short by a plain character
        {"\xC0\xAF", U"\uFFFD"},      // overlong form of '/'
        {"\xED\xA0\x80", U"\uFFFD"},  // a UTF-16 surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.text), c.expected) << "input of " << c.text.size() << " bytes";
}
