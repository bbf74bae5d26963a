#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Core::Level
{
// The save document, {"Time":<ticks>,"Data":{<key>:<record>,...}}: written compactly in member order, and parsed
// back with every member checked.
class SaveDocument
{
public:
    static constexpr std::string_view TIME = "Time";
    static constexpr std::string_view DATA = "Data";
    // Every record begins with this member, naming the record's class.
    static constexpr std::string_view TYPE = "$type";
    // A document nests at most five deep (document, "Data", record, an array field, its entries); a little room is
    // left for records to come, and anything deeper is refused as it is read.
    static constexpr std::size_t MAX_DEPTH = 8;

    // The document's text, without spaces; records keep their members' order. Throws std::invalid_argument when
    // data is not an object or holds a string that is not UTF-8.
    static std::string Write(std::int64_t time, const nlohmann::ordered_json& data);

    // The text as JSON, members in order: a key twice in one object or nesting deeper than MAX_DEPTH is a fault.
    // Throws SaveFileError (BadDocument) naming what is wrong and where.
    static nlohmann::ordered_json ParseJson(std::string_view text);

    // The whole document, checked: JSON as ParseJson reads it, an object of "Data" (an object whose every member is a
    // record: an object that begins with a string "$type") and "Time", which is written and never read back, so it is
    // not checked. Throws SaveFileError (BadDocument) naming what is wrong and where.
    static nlohmann::ordered_json Parse(std::string_view text);
    // The "Time" of a parsed document, for writing it again: a signed 64-bit integer, else SaveFileError.
    static std::int64_t TimeOf(const nlohmann::ordered_json& document);
    // The "Time" of a parsed document as a reader wants it, "2026-01-01 12:03", or "at an unknown time".
    static std::string TimeText(const nlohmann::ordered_json& document);
};
} // namespace Core::Level
