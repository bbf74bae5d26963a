// Any bytes as a save file and as its document: decoding gives a text or refuses with a SaveFileError, parsing gives
// a document or refuses with one, and every text survives encoding and decoding unchanged. Anything else (another
// exception, a crash, a sanitizer report, a hang) is a finding.
#include "Core/Level/SaveDocument.h"
#include "Core/Level/SaveFileCodec.h"
#include "Core/Level/SaveFileError.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using Core::Level::SaveDocument;
using Core::Level::SaveFileCodec;
using Core::Level::SaveFileError;

namespace
{
void ParseDocument(std::string_view text)
{
    try
    {
        (void)SaveDocument::Parse(text);
    }
    catch (const SaveFileError&)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const SaveFileCodec codec;
    std::optional<std::string> text;
    try
    {
        text = codec.Decode(input);
    }
    catch (const SaveFileError&)
    {
    }
    ParseDocument(input);
    if (text)
        ParseDocument(*text);
    if (!input.empty() && codec.Decode(codec.Encode(input)) != input)
        std::abort();
    return 0;
}
