/*
 * Reads typed fields out of one JSON object, checking kind first and bounds second. The Read
 * overloads look a name up through Find or FindArray, convert the value with the shared helpers,
 * and assign the caller's field only once everything has passed. An absent name is no error: the
 * field stays as it was and the result is false. Faults are thrown as SaveDataError with the path
 * of the field or array element.
 */
#include "Data/SaveFieldReader.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Data
{
namespace
{
using Json = nlohmann::ordered_json;

// Reports the JSON type, not the value: 3000000000 read as a 32-bit integer gives "found number".
[[noreturn]] void Expected(const std::string& path, std::string_view what, const Json& found)
{
    throw SaveDataError(path, "expected " + std::string(what) + ", found " + found.type_name());
}

// The library keeps large positive integers as unsigned, so 9223372036854775808 is an integer yet
// one above the signed maximum; get<std::int64_t>() would wrap it to a negative number.
// Floating-point values such as 1.0 are refused too.
bool FitsInt64(const Json& value)
{
    return value.is_number_integer() &&
           (!value.is_number_unsigned() ||
            value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
}

// The place is only spelt out when something is wrong there: reading a save builds no paths.
void CheckRange(std::string_view name, std::size_t index, std::int64_t value, const SaveFieldBounds& bounds)
{
    if (value < bounds.Min)
        throw SaveDataError(SaveFieldReader::PathOf(name, index),
                            "expected at least " + std::to_string(bounds.Min) + ", found " + std::to_string(value));
    if (value > bounds.Max)
        throw SaveDataError(SaveFieldReader::PathOf(name, index),
                            "expected at most " + std::to_string(bounds.Max) + ", found " + std::to_string(value));
}

void CheckSize(std::string_view name, std::size_t index, std::size_t size, const SaveFieldBounds& bounds,
               std::string_view unit)
{
    if (size > bounds.MaxSize)
        throw SaveDataError(SaveFieldReader::PathOf(name, index), "expected at most " + std::to_string(bounds.MaxSize) +
                                                                      " " + std::string(unit) + ", found " +
                                                                      std::to_string(size));
}
} // namespace

std::int32_t SaveFieldReader::ToInt32(std::string_view name, std::size_t index, const Json& value,
                                      const SaveFieldBounds& bounds)
{
    if (FitsInt64(value))
    {
        const auto wide = value.get<std::int64_t>();
        // Narrowing comes after this test, so no value is cut. With bounds 0 to 100, 101 fails in
        // CheckRange as "at most 100", while 3000000000 skips that and fails below as the wrong
        // kind.
        if (wide >= std::numeric_limits<std::int32_t>::min() && wide <= std::numeric_limits<std::int32_t>::max())
        {
            CheckRange(name, index, wide, bounds);
            return static_cast<std::int32_t>(wide);
        }
    }
    // Expected never returns, which is why no return statement follows.
    Expected(PathOf(name, index), "a signed 32-bit integer", value);
}

std::string SaveFieldReader::ToString(std::string_view name, std::size_t index, const Json& value,
                                      const SaveFieldBounds& bounds)
{
    if (!value.is_string())
        Expected(PathOf(name, index), "a string", value);
    const auto& text = value.get_ref<const std::string&>();
    CheckSize(name, index, text.size(), bounds, "characters");
    return text;
}

// Only a reference is kept, so the JSON object must outlive the reader.
SaveFieldReader::SaveFieldReader(const Json& object) : _object(object)
{
    if (!object.is_object())
        Expected("", "an object", object);
}

std::string SaveFieldReader::PathOf(std::string_view name, std::size_t index)
{
    // Building the pointer through the library escapes special characters in the name. Element 2
    // of "Levels" becomes "/Levels/2", and the field alone "/Levels".
    Json::json_pointer path = Json::json_pointer() / std::string(name);
    if (index != NOT_IN_ARRAY)
        path /= index;
    return path.to_string();
}

const Json* SaveFieldReader::Find(std::string_view name) const
{
    // nullptr means the name is absent. A JSON null is a found value, so kinds other than the
    // optional string refuse it.
    const auto it = _object.find(name);
    return it == _object.end() ? nullptr : &*it;
}

const Json* SaveFieldReader::FindArray(std::string_view name, const SaveFieldBounds& bounds) const
{
    const Json* value = Find(name);
    if (value == nullptr)
        return nullptr;
    if (!value->is_array())
        Expected(PathOf(name), "an array", *value);
    // The length is checked before callers reserve memory for the elements.
    CheckSize(name, NOT_IN_ARRAY, value->size(), bounds, "elements");
    return value;
}

// SizeOf and ElementOf exist for the templates in the header, which sees the JSON type only as a
// forward declaration.
std::size_t SaveFieldReader::SizeOf(const Json& array) { return array.size(); }

const Json& SaveFieldReader::ElementOf(const Json& array, std::size_t index) { return array[index]; }

bool SaveFieldReader::Read(std::string_view name, bool& field, const SaveFieldBounds&) const
{
    const Json* value = Find(name);
    if (value == nullptr)
        return false;
    if (!value->is_boolean())
        Expected(PathOf(name), "true or false", *value);
    field = value->get<bool>();
    return true;
}

bool SaveFieldReader::Read(std::string_view name, std::int32_t& field, const SaveFieldBounds& bounds) const
{
    const Json* value = Find(name);
    // If ToInt32 throws, the assignment never happens and the field keeps its value.
    if (value != nullptr)
        field = ToInt32(name, NOT_IN_ARRAY, *value, bounds);
    return value != nullptr;
}

bool SaveFieldReader::Read(std::string_view name, std::int64_t& field, const SaveFieldBounds& bounds) const
{
    const Json* value = Find(name);
    if (value == nullptr)
        return false;
    if (!FitsInt64(*value))
        Expected(PathOf(name), "a signed 64-bit integer", *value);
    const auto wide = value->get<std::int64_t>();
    CheckRange(name, NOT_IN_ARRAY, wide, bounds);
    field = wide;
    return true;
}

bool SaveFieldReader::Read(std::string_view name, std::string& field, const SaveFieldBounds& bounds) const
{
    const Json* value = Find(name);
    if (value != nullptr)
        field = ToString(name, NOT_IN_ARRAY, *value, bounds);
    return value != nullptr;
}

bool SaveFieldReader::Read(std::string_view name, std::optional<std::string>& field,
                           const SaveFieldBounds& bounds) const
{
    const Json* value = Find(name);
    // Null must be caught before ToString, which would reject it. The size bound applies only to
    // an actual text.
    if (value != nullptr)
        field =
            value->is_null() ? std::nullopt : std::optional<std::string>(ToString(name, NOT_IN_ARRAY, *value, bounds));
    return value != nullptr;
}

bool SaveFieldReader::Read(std::string_view name, std::vector<std::int32_t>& field, const SaveFieldBounds& bounds) const
{
    const Json* array = FindArray(name, bounds);
    if (array == nullptr)
        return false;
    // Filled aside and moved in at the end, so a bad element leaves the field untouched. The
    // bounds work twice: MaxSize limits the count, Min and Max limit each element.
    std::vector<std::int32_t> values;
    values.reserve(array->size());
    for (std::size_t i = 0; i < array->size(); ++i)
        values.push_back(ToInt32(name, i, (*array)[i], bounds));
    field = std::move(values);
    return true;
}

bool SaveFieldReader::Read(std::string_view name, std::vector<std::string>& field, const SaveFieldBounds& bounds) const
{
    const Json* array = FindArray(name, bounds);
    if (array == nullptr)
        return false;
    std::vector<std::string> values;
    values.reserve(array->size());
    // MaxSize has already limited the number of elements; passing the bounds on would also cap
    // each text's length at that number, so elements get default bounds.
    for (std::size_t i = 0; i < array->size(); ++i)
        values.push_back(ToString(name, i, (*array)[i], SaveFieldBounds{}));
    field = std::move(values);
    return true;
}
} // namespace Data
