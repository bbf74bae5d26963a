/*
 * Takes the save file's encoding apart layer by layer: a 4-byte length and the document, encrypted
 * in 16-byte blocks, then written as Base64. The tests undo or rebuild single layers with the
 * TestSupport helpers, so the codec is not only compared with itself. Decoding runs through the
 * layers in the opposite order, and each has its own Reason, which tells how far the content got
 * before it failed.
 */
#include "Core/Level/SaveFileCodec.h"
#include "Core/Level/SaveFileError.h"

#include "Support/Caught.h"
#include "Support/SaveFileLayers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using Core::Level::SaveFileCodec;
using Core::Level::SaveFileError;
using Reason = SaveFileError::Reason;
using testing::HasSubstr;
using TestSupport::Caught;
using TestSupport::Cipher;
using TestSupport::DecodeBase64;
using TestSupport::EncodeBase64;
using TestSupport::LengthThen;

namespace
{
// MD5("abc") from RFC 1321's test suite: the key and IV of a codec whose passphrase is "abc".
constexpr SaveFileCodec::Key ABC_KEY = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                                        0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};

// A save file's content around any plain stream, so a test can give it a length prefix the codec would not write.
std::string FileAround(const std::vector<std::uint8_t>& plain) { return TestSupport::FileAround(plain, ABC_KEY); }

// Gives an empty optional when the content decodes, so callers assert on it before they look at
// the reason.
std::optional<SaveFileError> DecodeError(const SaveFileCodec& codec, const std::string& content)
{
    return Caught<SaveFileError>([&] { codec.Decode(content); });
}

const std::string DOCUMENT = R"({"Time":638400000000000000,"Data":{"Core.Level.SeatsManager":{"$type":)"
                             R"("Core.Level.SeatsManager+SaveData, Core","UnlockedSeatsCount":3}}})";
} // namespace

TEST(SaveFileCodec, KeyIsTheMd5OfThePassphrase)
{
    EXPECT_EQ(SaveFileCodec::KeyOf("abc"), ABC_KEY);
    // MD5 of nothing, RFC 1321.
    const SaveFileCodec::Key empty = {0xd4, 0x1d, 0x8c, 0xd9, 0x8f, 0x00, 0xb2, 0x04,
                                      0xe9, 0x80, 0x09, 0x98, 0xec, 0xf8, 0x42, 0x7e};
    EXPECT_EQ(SaveFileCodec::KeyOf(""), empty);
}

TEST(SaveFileCodec, BuildPassphraseIsThreeLowercaseLetters)
{
    ASSERT_EQ(SaveFileCodec::KEK.size(), 3u);
    for (const char c : SaveFileCodec::KEK)
        EXPECT_TRUE(c >= 'a' && c <= 'z') << SaveFileCodec::KEK;
}

TEST(SaveFileCodec, EachLayerOfTheFileIsWhatItShouldBe)
{
    // Lengths around the 16-byte block: with the 4-byte length, 12 and 28 bytes fill whole blocks and so get a
    // block of padding of their own.
    const std::string documents[] = {
        "{}",
        std::string(11, 'x'),
        std::string(12, 'y'),
        std::string(13, 'z'),
        std::string(28, 'w'),
        DOCUMENT,
        R"({"Time":1,"Data":{"k":{"$type":"T","Name":"Chat noir \u00e9t\u00e9 \ud83d\udc31 \"q\""}}})",
        "{\"Name\":\"caf\xC3\xA9 \xF0\x9F\x90\xB1\"}", // raw UTF-8 goes through as it is
    };
    // The passphrase has to be "abc" here, since the cipher layer below is opened with ABC_KEY.
    const SaveFileCodec codec("abc");
    for (const std::string& document : documents)
    {
        SCOPED_TRACE(document);
        const std::string content = codec.Encode(document);
        // The content is a single line in the standard Base64 alphabet; "-" and "_" belong to the
        // URL variant.
        EXPECT_EQ(content.find_first_of("\r\n -_"), std::string::npos);

        const std::vector<std::uint8_t> cipher = DecodeBase64(content);
        // The division rounds down and one block is added for the padding: 11 characters give 15 /
        // 16 * 16 + 16 = 16 bytes, 12 give 16 / 16 * 16 + 16 = 32, and 28 give 48.
        EXPECT_EQ(cipher.size(), (4 + document.size()) / 16 * 16 + 16);
        // Encoding the bytes again must give the same text, which also pins the "=" at the end.
        EXPECT_EQ(EncodeBase64(cipher), content);

        const std::vector<std::uint8_t> plain = Cipher(false, cipher, ABC_KEY);
        // The length counts bytes, not characters, so an accented letter in raw UTF-8 adds two to
        // it.
        EXPECT_EQ(plain, LengthThen(static_cast<std::int32_t>(document.size()), document));

        EXPECT_EQ(codec.Decode(content), document);
    }
}

TEST(SaveFileCodec, TheBuildPassphraseIsTheDefault)
{
    const SaveFileCodec byDefault;
    const std::string content = byDefault.Encode(DOCUMENT);
    // Two separate encodings can be compared as text because the same passphrase and document give
    // the same content; nothing random goes in.
    EXPECT_EQ(content, SaveFileCodec(SaveFileCodec::KEK).Encode(DOCUMENT));
    EXPECT_EQ(Cipher(false, DecodeBase64(content), SaveFileCodec::KeyOf(SaveFileCodec::KEK)),
              LengthThen(static_cast<std::int32_t>(DOCUMENT.size()), DOCUMENT));
}

TEST(SaveFileCodec, DamagedContentFailsAtItsLayer)
{
    const SaveFileCodec codec("abc");
    const std::string good = codec.Encode(DOCUMENT);
    ASSERT_EQ(codec.Decode(good), DOCUMENT);
    const std::vector<std::uint8_t> cipher = DecodeBase64(good);
    // Taking off exactly 16 bytes leaves whole blocks, so this content passes the length check and
    // fails only in decryption.
    const std::vector<std::uint8_t> lastBlockCut(cipher.begin(), cipher.end() - 16);
    std::vector<std::uint8_t> lastByteFlipped = cipher;
    lastByteFlipped.back() ^= 0x01;

    struct Case
    {
        const char* what;
        std::string content;
        Reason reason;
    };
    // The cases follow the layers. Dropping one character breaks the groups of four and so the
    // Base64, while dropping a whole group leaves valid Base64 that is one to three bytes short of
    // a full block. A lone line break is not Empty: it gets through the Base64 layer and then
    // fails for want of a block.
    const Case cases[] = {
        {"empty", "", Reason::Empty},
        {"a character outside the alphabet", good.substr(0, 5) + "*" + good.substr(6), Reason::NotBase64},
        {"\"=\" in the middle", good.substr(0, 8) + "=" + good.substr(9), Reason::NotBase64},
        {"not a multiple of 4 characters", good.substr(0, good.size() - 1), Reason::NotBase64},
        {"the last group cut off", good.substr(0, good.size() - 4), Reason::BadBlockLength},
        {"the last block cut off", EncodeBase64(lastBlockCut), Reason::CannotDecrypt},
        {"the last byte changed", EncodeBase64(lastByteFlipped), Reason::CannotDecrypt},
        {"short garbage", "Z2FyYmFnZQ==", Reason::BadBlockLength},
        {"only white space", "\n", Reason::BadBlockLength},
        {"garbage blocks", EncodeBase64(std::vector<std::uint8_t>(32, 0xA5)), Reason::CannotDecrypt},
        {"another build's passphrase", SaveFileCodec("abd").Encode(DOCUMENT), Reason::CannotDecrypt},
        {"a passphrase that differs in case", SaveFileCodec("ABC").Encode(DOCUMENT), Reason::CannotDecrypt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto error = DecodeError(codec, c.content);
        ASSERT_TRUE(error) << "decoded";
        EXPECT_EQ(error->GetReason(), c.reason);
    }
}

TEST(SaveFileCodec, LengthBeforeTheDocument)
{
    // The passphrase matches the key used by FileAround, so the outer layers succeed and the
    // result depends on the length alone.
    const SaveFileCodec codec("abc");
    // More than is there gives the bytes that are there; bytes after the length are not part of the document.
    EXPECT_EQ(codec.Decode(FileAround(LengthThen(100, "{}"))), "{}");
    EXPECT_EQ(codec.Decode(FileAround(LengthThen(2, "{}trailing"))), "{}");

    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> plain;
        Reason reason;
    };
    // Fewer than four bytes cannot hold a length, and a negative one is refused as BadLength too.
    // A readable length that yields no document bytes is EmptyDocument, whether it says 0 or
    // promises 5 that are not there.
    const Case cases[] = {
        {"no length at all", {}, Reason::BadLength},
        {"three bytes of length", {3, 0, 0}, Reason::BadLength},
        {"a negative length", LengthThen(-1, "{}"), Reason::BadLength},
        {"the lowest length", LengthThen(INT32_MIN, "{}"), Reason::BadLength},
        {"a length of zero", LengthThen(0, "{}"), Reason::EmptyDocument},
        {"a length with nothing after it", LengthThen(5, ""), Reason::EmptyDocument},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto error = DecodeError(codec, FileAround(c.plain));
        ASSERT_TRUE(error) << "decoded";
        EXPECT_EQ(error->GetReason(), c.reason);
    }
}

TEST(SaveFileCodec, ErrorsSayWhatIsWrong)
{
    const SaveFileCodec codec("abc");
    // "Z2FyYmFnZQ==" has three groups of four characters, which make 9 bytes less 2 for the "="
    // signs: the 7 in the message. "YQ=a" has only characters that Base64 uses, but a letter after
    // the "=".
    const std::pair<std::string, std::string_view> cases[] = {
        {"", "empty"},
        {"YQ=a", "not Base64"},
        {"Z2FyYmFnZQ==", "7 bytes, not a whole number of 16-byte blocks"},
        {SaveFileCodec("abd").Encode(DOCUMENT), "cannot be decrypted"},
        {FileAround(LengthThen(-2, "{}")), "negative (-2)"},
    };
    for (const auto& [content, message] : cases)
    {
        SCOPED_TRACE(content);
        const auto error = DecodeError(codec, content);
        ASSERT_TRUE(error) << "decoded";
        EXPECT_THAT(error->what(), HasSubstr(std::string(message)));
    }
}
