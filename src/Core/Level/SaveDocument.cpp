/*
 * Turns save data into a compact JSON document and back, refusing text whose shape does not fit.
 * Write formats the outer object itself, ParseJson deals with the syntax, and Parse adds the shape
 * checks on its result. Faults found in a document go through Fail, while unsuitable data given to
 * Write is a std::invalid_argument. TimeOf and TimeText take a document that is already parsed; on
 * an unusable time the first throws and the second falls back to words.
 */
#include "Core/Level/SaveDocument.h"

#include "Core/Level/SaveFileError.h"
#include "Engine/DateTime.h"
#include "Engine/JsonReadError.h"
#include "Engine/JsonReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Core::Level
{
namespace
{
// Because this never returns, callers can use a value right after its check, as Parse does with
// the "Data" iterator, and ParseJson needs no return after its catch.
[[noreturn]] void Fail(const std::string& what)
{
    throw SaveFileError(SaveFileError::Reason::BadDocument, "the save document is wrong: " + what);
}

// The pointer's text gives the place, as in "at /Data/shop: " for a record with the key shop.
std::string At(const nlohmann::ordered_json::json_pointer& where) { return "at " + where.to_string() + ": "; }

std::string Found(const nlohmann::ordered_json& value) { return std::string(", found ") + value.type_name(); }

// is_number_integer is also true for unsigned values, which can pass the signed range:
// 9223372036854775808 is refused here, one less is accepted. Integers held as signed fit already.
bool IsInt64(const nlohmann::ordered_json& value)
{
    return value.is_number_integer() && (value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT64_MAX : true);
}
} // namespace

std::string SaveDocument::Write(std::int64_t time, const nlohmann::ordered_json& data)
{
    if (!data.is_object())
        throw std::invalid_argument(std::string("save document: \"Data\" must be an object") + Found(data));
    // Composed around the data's own text, which spares copying the whole tree into a document first.
    try
    {
        // Doubled braces are literal ones: time 5 with empty data gives {"Time":5,"Data":{}}.
        // dump() throws type_error on a string that is not valid UTF-8, which the catch below
        // turns into the promised exception.
        return fmt::format("{{\"{}\":{},\"{}\":{}}}", TIME, time, DATA, data.dump());
    }
    catch (const nlohmann::ordered_json::type_error& error)
    {
        throw std::invalid_argument(std::string("save document: ") + error.what());
    }
}

nlohmann::ordered_json SaveDocument::ParseJson(std::string_view text)
{
    try
    {
        return Engine::JsonReader::ParseOrdered(text, Engine::JsonReader::Options{MAX_DEPTH, false});
    }
    catch (const Engine::JsonReadError& error)
    {
        Fail((error.JsonPath().empty() ? std::string() : "at " + error.JsonPath() + ": ") +
             "not JSON: " + error.Message());
    }
}

nlohmann::ordered_json SaveDocument::Parse(std::string_view text)
{
    const nlohmann::ordered_json document = ParseJson(text);
    using Pointer = nlohmann::ordered_json::json_pointer;
    if (!document.is_object())
        Fail("the document must be an object" + Found(document));
    // Names are checked before "Data" is looked up, so a misspelt "data" is reported as an unknown
    // member and not as a missing one.
    for (const auto& [name, value] : document.items())
        if (name != TIME && name != DATA)
            Fail(At(Pointer() / name) + "unknown member (a document holds only \"Time\" and \"Data\")");

    const auto data = document.find(DATA);
    if (data == document.end())
        Fail("the document has no \"Data\"");
    if (!data->is_object())
        Fail(At(Pointer() / std::string(DATA)) + "expected an object" + Found(*data));
    for (const auto& [key, record] : data->items())
    {
        const Pointer where = Pointer() / std::string(DATA) / key;
        if (!record.is_object())
            Fail(At(where) + "a record must be an object" + Found(record));
        // The ordered JSON type keeps members as written, so begin() is the first one and
        // {"a":1,"$type":"X"} is refused. Emptiness is tested first because an empty object has no
        // first key to read.
        if (record.empty() || record.begin().key() != TYPE)
            Fail(At(where) + "a record must begin with \"$type\"");
        if (!record.begin()->is_string())
            Fail(At(where / std::string(TYPE)) + "expected a string" + Found(*record.begin()));
    }
    return document;
}

std::string SaveDocument::TimeText(const nlohmann::ordered_json& document)
{
    const auto time = document.find(TIME);
    // The tests run left to right: the number is read only once it is known to fit 64 signed bits,
    // and FromTicks gets only values from 0 to MAX_TICKS.
    if (time == document.end() || !IsInt64(*time) || time->get<std::int64_t>() < 0 ||
        time->get<std::int64_t>() > Engine::DateTime::MAX_TICKS)
        return "at an unknown time";
    const Engine::DateTime date = Engine::DateTime::FromTicks(time->get<std::int64_t>());
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", date.Year, date.Month, date.Day, date.Hour, date.Minute);
}

std::int64_t SaveDocument::TimeOf(const nlohmann::ordered_json& document)
{
    const auto time = document.find(TIME);
    if (time == document.end())
        Fail("the document has no \"Time\"");
    // Only the type and the 64-bit range are checked, so a negative time passes here although
    // TimeText would not show it.
    if (!IsInt64(*time))
        Fail(At(nlohmann::ordered_json::json_pointer() / std::string(TIME)) + "expected a signed 64-bit integer" +
             Found(*time));
    return time->get<std::int64_t>();
}
} // namespace Core::Level
