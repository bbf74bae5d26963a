#include "Engine/Backend/Utf8.h"

#include <gtest/gtest.h>

using namespace Engine::Backend;

TEST(Utf8, DecodesValidTextAndReplacesEachMalformedSequence)
{
    constexpr char32_t R = Utf8::REPLACEMENT;
    struct Case
    {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"", U""},
        {"Pet Store", U"Pet Store"},
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"\xE2\x82\xAC"
         "5",
         U"\u20AC5"},
        {"\xF0\x9F\x90\xB1", U"\U0001F431"},
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        // A continuation byte alone, a cut sequence, and one cut by a new lead byte.
        {"a\x80z", {U'a', R, U'z'}},
        {"caf\xC3", {U'c', U'a', U'f', R}},
        {"\xE2\x82"
         "A",
         {R, R, U'A'}},
        // Overlong forms, a surrogate and a code point past U+10FFFF are not text.
        {"\xC0\xAF", {R, R}},
        {"\xE0\x80\xAF", {R, R, R}},
        {"\xED\xA0\x80", {R, R, R}},
        {"\xF4\x90\x80\x80", {R, R, R, R}},
        {"\xFF", {R}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << '"' << c.bytes << '"';
}
