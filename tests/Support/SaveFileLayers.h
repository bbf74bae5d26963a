#pragma once

#include "Core/Level/SaveFileCodec.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport
{
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The layers of a save file, peeled and built here with OpenSSL's own calls, apart from the codec under test.
inline std::vector<std::uint8_t> DecodeBase64(std::string_view text)
{
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    const int size = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()));
    EXPECT_GE(size, 0);
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    bytes.resize(static_cast<std::size_t>(size) - padding);
    return bytes;
}

inline std::string EncodeBase64(const std::vector<std::uint8_t>& bytes)
{
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int size =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(size));
    return text;
}

inline std::vector<std::uint8_t> Cipher(bool encrypt, const std::vector<std::uint8_t>& in,
                                        const Core::Level::SaveFileCodec::Key& key)
{
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    EXPECT_EQ(EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), key.data(), encrypt ? 1 : 0), 1);
    std::vector<std::uint8_t> out(in.size() + 16);
    int size = 0;
    int last = 0;
    EXPECT_EQ(EVP_CipherUpdate(context.get(), out.data(), &size, in.data(), static_cast<int>(in.size())), 1);
    EXPECT_EQ(EVP_CipherFinal_ex(context.get(), out.data() + size, &last), 1);
    out.resize(static_cast<std::size_t>(size + last));
    return out;
}

// A plain stream: a 32-bit little-endian length, then the bytes (which need not be as long).
inline std::vector<std::uint8_t> LengthThen(std::int32_t length, std::string_view bytes)
{
    const auto bits = static_cast<std::uint32_t>(length);
    std::vector<std::uint8_t> plain;
    plain.reserve(4 + bytes.size());
    for (int shift = 0; shift < 32; shift += 8)
        plain.push_back(static_cast<std::uint8_t>(bits >> shift));
    for (const char c : bytes)
        plain.push_back(static_cast<std::uint8_t>(c));
    return plain;
}

// A save file's content around any plain stream, so a test can give it a length prefix the codec would not write.
inline std::string FileAround(
    const std::vector<std::uint8_t>& plain,
    const Core::Level::SaveFileCodec::Key& key = Core::Level::SaveFileCodec::KeyOf(Core::Level::SaveFileCodec::KEK))
{
    return EncodeBase64(Cipher(true, plain, key));
}
} // namespace TestSupport
