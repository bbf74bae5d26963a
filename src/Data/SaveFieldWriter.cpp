/*
 * Writes typed fields into a JSON object under their names. The object keeps insertion order, so
 * fields appear in the order of the calls, and writing a name again replaces its value in place.
 */
#include "Data/SaveFieldWriter.h"

#include <nlohmann/json.hpp>

namespace Data
{
using Json = nlohmann::ordered_json;

void SaveFieldWriter::Write(std::string_view name, bool value) const { _object[std::string(name)] = value; }

void SaveFieldWriter::Write(std::string_view name, std::int32_t value) const { _object[std::string(name)] = value; }

void SaveFieldWriter::Write(std::string_view name, std::int64_t value) const { _object[std::string(name)] = value; }

void SaveFieldWriter::Write(std::string_view name, const std::string& value) const
{
    _object[std::string(name)] = value;
}

void SaveFieldWriter::Write(std::string_view name, const std::optional<std::string>& value) const
{
    // An empty optional is written as null rather than left out, because the reader would let an
    // absent field keep its old value.
    _object[std::string(name)] = value ? Json(*value) : Json(nullptr);
}

void SaveFieldWriter::Write(std::string_view name, const std::vector<std::int32_t>& value) const
{
    _object[std::string(name)] = value;
}

void SaveFieldWriter::Write(std::string_view name, const std::vector<std::string>& value) const
{
    _object[std::string(name)] = value;
}

// Finish filling the returned object before adding another name to the parent: ordered objects
// store members in a vector, which may move them.
Json& SaveFieldWriter::Object(std::string_view name) const { return _object[std::string(name)] = Json::object(); }

Json& SaveFieldWriter::Array(std::string_view name) const { return _object[std::string(name)] = Json::array(); }

Json& SaveFieldWriter::Append(Json& array)
{
    // A later Append may likewise invalidate this reference.
    array.push_back(Json::object());
    return array.back();
}
} // namespace Data
