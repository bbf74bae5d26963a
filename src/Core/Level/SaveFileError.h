#pragma once

#include <stdexcept>
#include <string>

namespace Core::Level
{
// Why a save file could not be read back into its document; the message says what is wrong and where.
class SaveFileError : public std::runtime_error
{
public:
    enum class Reason
    {
        Unreadable,     // the file exists but cannot be read from storage
        Empty,          // the file holds no text at all
        NotBase64,      // the text is not Base64
        BadBlockLength, // the cipher text is not a whole number of cipher blocks
        CannotDecrypt,  // bad padding: another build's passphrase, or damaged content
        BadLength,      // the length before the document is missing or negative
        EmptyDocument,  // the document inside is empty
        BadDocument,    // the document is not a save document (JSON, "Time", "Data", records)
    };

    SaveFileError(Reason reason, const std::string& message) : std::runtime_error(message), _reason(reason) {}

    Reason GetReason() const { return _reason; }

private:
    Reason _reason;
};
} // namespace Core::Level
