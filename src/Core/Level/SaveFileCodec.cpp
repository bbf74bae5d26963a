/*
 * Packs a document into save file text and unpacks it again, with Decode undoing Encode's layers
 * in reverse order. The constructor hashes the passphrase once through KeyOf, and both directions
 * only read the stored key, so one codec can serve many calls. Decode checks each layer before it
 * opens the next and reports faults of the content as SaveFileError with a reason. Failing OpenSSL
 * calls otherwise leave through FailOpenSsl as a plain std::runtime_error, and oversized input as
 * std::length_error.
 */
#include "Core/Level/SaveFileCodec.h"

#include "Core/Level/SaveFileError.h"
#include "Utils/Base64.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#ifndef PETSHOP_SAVE_KEK
#error "PETSHOP_SAVE_KEK is set by the build (cmake/SaveFile.cmake)"
#endif

namespace Core::Level
{
const std::string_view SaveFileCodec::KEK = PETSHOP_SAVE_KEK;

namespace
{
constexpr std::size_t BLOCK_SIZE = 16;
constexpr std::size_t LENGTH_SIZE = 4;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Takes the oldest queued OpenSSL error for the message, then empties the queue, so that a later
// failure on this thread does not report this one's leftovers.
[[noreturn]] void FailOpenSsl(const char* what)
{
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    std::string message = std::string("OpenSSL: ") + what + " failed";
    if (code != 0)
    {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        message += std::string(": ") + text;
    }
    throw std::runtime_error(message);
}

CipherContext NewContext()
{
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        FailOpenSsl("EVP_CIPHER_CTX_new");
    return context;
}

// OpenSSL takes lengths as int and may write up to one block more than it reads, so the limit
// stays 16 below INT_MAX: 2147483631 bytes pass, one more throws.
int IntSize(std::size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()) - BLOCK_SIZE)
        throw std::length_error("save file codec: " + std::to_string(size) + " bytes are too many to encrypt");
    return static_cast<int>(size);
}
} // namespace

SaveFileCodec::SaveFileCodec(std::string_view passphrase) : _key(KeyOf(passphrase)) {}

SaveFileCodec::Key SaveFileCodec::KeyOf(std::string_view passphrase)
{
    Key key{};
    unsigned int size = 0;
    // An MD5 digest is 16 bytes, which is exactly an AES-128 key and also a CBC IV, so one array
    // can serve as both.
    if (EVP_Digest(passphrase.data(), passphrase.size(), key.data(), &size, EVP_md5(), nullptr) != 1 ||
        size != KEY_SIZE)
        FailOpenSsl("EVP_Digest(MD5)");
    return key;
}

std::string SaveFileCodec::Encode(std::string_view documentText) const
{
    // The limit is that of a signed length because Decode reads it back as int32: 2147483648 would
    // return as a negative number and be refused.
    if (documentText.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("save file codec: a document of " + std::to_string(documentText.size()) +
                                " bytes does not fit its 32-bit length");
    const auto length = static_cast<std::uint32_t>(documentText.size());
    std::vector<std::uint8_t> plain;
    plain.reserve(LENGTH_SIZE + documentText.size());
    // Low byte first whatever the machine's own byte order: a length of 300 (0x12C) is stored as
    // 2C 01 00 00.
    for (std::size_t i = 0; i < LENGTH_SIZE; ++i)
        plain.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    plain.insert(plain.end(), documentText.begin(), documentText.end());

    const CipherContext context = NewContext();
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, _key.data(), _key.data()) != 1)
        FailOpenSsl("EVP_EncryptInit_ex");
    // PKCS#7 always adds 1..16 bytes, so the cipher text is the next whole block.
    std::vector<std::uint8_t> cipher(plain.size() / BLOCK_SIZE * BLOCK_SIZE + BLOCK_SIZE);
    int written = 0;
    int finalWritten = 0;
    if (EVP_EncryptUpdate(context.get(), cipher.data(), &written, plain.data(), IntSize(plain.size())) != 1)
        FailOpenSsl("EVP_EncryptUpdate");
    if (EVP_EncryptFinal_ex(context.get(), cipher.data() + written, &finalWritten) != 1)
        FailOpenSsl("EVP_EncryptFinal_ex");
    // Update writes the whole blocks and Final the padded last one. For 20 plain bytes that is 16
    // + 16 = 32, the size reserved above.
    cipher.resize(static_cast<std::size_t>(written + finalWritten));
    return Utils::Base64::Encode(cipher);
}

std::string SaveFileCodec::Decode(std::string_view fileContent) const
{
    if (fileContent.empty())
        throw SaveFileError(SaveFileError::Reason::Empty, "the save file is empty");

    std::vector<std::uint8_t> cipher;
    try
    {
        cipher = Utils::Base64::Decode(fileContent);
    }
    catch (const std::invalid_argument& error)
    {
        throw SaveFileError(SaveFileError::Reason::NotBase64, std::string("the save file is ") + error.what());
    }
    // Zero is a multiple of 16, so empty cipher text needs its own test; Encode never makes any,
    // as padding gives at least one block.
    if (cipher.empty() || cipher.size() % BLOCK_SIZE != 0)
        throw SaveFileError(SaveFileError::Reason::BadBlockLength,
                            "the save file's cipher text is " + std::to_string(cipher.size()) +
                                " bytes, not a whole number of 16-byte blocks (cut off?)");

    const CipherContext context = NewContext();
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, _key.data(), _key.data()) != 1)
        FailOpenSsl("EVP_DecryptInit_ex");
    // Decryption shrinks the text, but OpenSSL asks for room for one block beyond the input during
    // the update.
    std::vector<std::uint8_t> plain(cipher.size() + BLOCK_SIZE);
    int written = 0;
    int finalWritten = 0;
    if (EVP_DecryptUpdate(context.get(), plain.data(), &written, cipher.data(), IntSize(cipher.size())) != 1)
        FailOpenSsl("EVP_DecryptUpdate");
    // A failure here comes from the file's content, not the library, so it becomes a SaveFileError
    // and the queued OpenSSL error is dropped. Wrong content can still end in bytes that look like
    // padding, which is why the length is checked separately below.
    if (EVP_DecryptFinal_ex(context.get(), plain.data() + written, &finalWritten) != 1)
    {
        ERR_clear_error();
        throw SaveFileError(SaveFileError::Reason::CannotDecrypt,
                            "the save file cannot be decrypted: its padding is wrong (a build with another "
                            "passphrase wrote it, or it is damaged)");
    }
    plain.resize(static_cast<std::size_t>(written + finalWritten));

    if (plain.size() < LENGTH_SIZE)
        throw SaveFileError(SaveFileError::Reason::BadLength, "the save file's plain text is " +
                                                                  std::to_string(plain.size()) +
                                                                  " bytes, too short for its 4-byte length");
    // Assembled unsigned so that shifting the top byte by 24 cannot overflow a signed type; FF FF
    // FF FF then converts to -1 and is refused.
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < LENGTH_SIZE; ++i)
        bits |= std::uint32_t{plain[i]} << (8 * i);
    const auto length = static_cast<std::int32_t>(bits);
    if (length < 0)
        throw SaveFileError(SaveFileError::Reason::BadLength,
                            "the save file's document length is negative (" + std::to_string(length) + ")");
    const std::size_t available = plain.size() - LENGTH_SIZE;
    // Bytes beyond the stated length are dropped: length 10 with 60 bytes following gives 10. A
    // positive length with nothing after it gives 0 and counts as an empty document.
    const std::size_t size = std::min(static_cast<std::size_t>(length), available);
    if (size == 0)
        throw SaveFileError(SaveFileError::Reason::EmptyDocument, "the save file holds an empty document");
    return std::string(plain.begin() + LENGTH_SIZE, plain.begin() + static_cast<std::ptrdiff_t>(LENGTH_SIZE + size));
}
} // namespace Core::Level
