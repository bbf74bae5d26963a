/*
 * Checks Base64 encoding and decoding on known pairs, on every byte value, on text with white
 * space and on malformed text. BytesOf turns readable text into the bytes both directions work
 * with. Malformed text must raise std::invalid_argument with a message that says what is wrong.
 */
#include "Utils/Base64.h"

#include "Support/Caught.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using testing::HasSubstr;
using TestSupport::Caught;
using Utils::Base64;

namespace
{
std::vector<std::uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }
} // namespace

TEST(Base64, PublishedVectorsBothWays)
{
    // The test vectors of RFC 4648, section 10: every length of the last group, with its padding.
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors)
    {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::Encode(BytesOf(plain)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), BytesOf(plain));
    }
}

TEST(Base64, EveryByteValueAndBothHighCharactersRoundTrip)
{
    std::vector<std::uint8_t> bytes;
    // Counts down from 255, so the text begins with the bytes FF FE FD, which encode to "//79".
    // 256 bytes are 85 groups of three and one byte over, so the padding is covered as well.
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<std::uint8_t>(255 - i));
    const std::string text = Base64::Encode(bytes);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), bytes);
}

TEST(Base64, WhiteSpaceBetweenCharactersIsSkipped)
{
    EXPECT_EQ(Base64::Decode("Zm9v\nYmFy\r\n"), BytesOf("foobar"));
    // White space is also allowed before the first character, inside a group and after the
    // padding.
    EXPECT_EQ(Base64::Decode(" Zm 8=\t"), BytesOf("fo"));
}

TEST(Base64, RejectsWhatIsNotBase64AndSaysWhere)
{
    struct Case
    {
        std::string_view text;
        std::string_view message; // part of the error
    };
    // Positions count from zero, so the fifth character is at position 4. "Left over" is the
    // length past the last full group of four: "Zm9vY" has 5 characters, which leaves 1. The text
    // with a zero byte is given its length because a plain literal would end there.
    const Case cases[] = {
        {"Zm9v*mFy", "'*' at position 4"},
        {"Zm9v-_Fy", "'-' at position 4"}, // the URL-safe alphabet is another format
        {"Zm9v\xC3\xA9mFy", "0xC3 at position 4"},
        {std::string_view("Zm9v\0mFy", 8), "0x00 at position 4"},
        {"YQ=a", "after \"=\" at position 3"}, // a decoder that ignores where "=" stands reads this as "a"
        {"Zg==Zm8=", "after the final \"=\" at position 4"},
        {"Zg===", "after the final \"=\" at position 4"},
        {"Z===", "\"=\" in the middle at position 1"},
        {"====", "\"=\" in the middle at position 0"},
        {"Zm9vY", "1 left over"},
        {"Zm9vYmF", "3 left over"},
        {"Zm8", "3 left over"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto error = Caught<std::invalid_argument>([&] { Base64::Decode(c.text); });
        ASSERT_TRUE(error) << "decoded";
        EXPECT_THAT(error->what(), HasSubstr(std::string(c.message)));
    }
}
