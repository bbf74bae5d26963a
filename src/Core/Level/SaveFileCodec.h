#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Core::Level
{
// Turns a save document's text into the save file's content and back: a 32-bit little-endian length and the UTF-8
// bytes, encrypted with AES-128-CBC and PKCS#7 padding under the MD5 of a passphrase (key and IV alike), as Base64.
class SaveFileCodec
{
public:
    // The build's passphrase (the PETSHOP_SAVE_KEK setting); saves are readable only by builds with the same one.
    static const std::string_view KEK;

    static constexpr std::size_t KEY_SIZE = 16;
    using Key = std::array<std::uint8_t, KEY_SIZE>;

    SaveFileCodec() : SaveFileCodec(KEK) {}
    explicit SaveFileCodec(std::string_view passphrase);

    // The MD5 digest of the passphrase's bytes, used as both the AES key and the IV.
    static Key KeyOf(std::string_view passphrase);

    // Throws std::length_error for a document too long for its 32-bit length.
    std::string Encode(std::string_view documentText) const;

    // Throws SaveFileError saying which layer is wrong. A length larger than what follows it gives the bytes that
    // are there; the document itself is not checked here.
    std::string Decode(std::string_view fileContent) const;

private:
    Key _key;
};
} // namespace Core::Level
