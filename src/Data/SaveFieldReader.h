#pragma once

#include "Data/SaveDataError.h"
#include "Data/SaveField.h"
#include "Data/SaveFieldBounds.h"

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Data
{
template <HasSaveFields T> T ReadSaveFields(const nlohmann::ordered_json& object);

// Reads the fields of one record object back into a record, the mirror of SaveFieldWriter. A field that is absent
// keeps the value it has (a record written before the field existed) and Read gives false; one of the wrong kind or
// outside its bounds throws SaveDataError naming it. Members no field asks for are left alone, as are the "$type"
// markers. Bounds that do not concern a kind (a size for an integer) are ignored.
class SaveFieldReader
{
public:
    static constexpr std::size_t NOT_IN_ARRAY = static_cast<std::size_t>(-1);

    // Throws SaveDataError unless the value is an object.
    explicit SaveFieldReader(const nlohmann::ordered_json& object);

    bool Read(std::string_view name, bool& field, const SaveFieldBounds& bounds = {}) const;
    bool Read(std::string_view name, std::int32_t& field, const SaveFieldBounds& bounds = {}) const;
    bool Read(std::string_view name, std::int64_t& field, const SaveFieldBounds& bounds = {}) const;
    bool Read(std::string_view name, std::string& field, const SaveFieldBounds& bounds = {}) const;
    // JSON null is std::nullopt.
    bool Read(std::string_view name, std::optional<std::string>& field, const SaveFieldBounds& bounds = {}) const;
    bool Read(std::string_view name, std::vector<std::int32_t>& field, const SaveFieldBounds& bounds = {}) const;
    bool Read(std::string_view name, std::vector<std::string>& field, const SaveFieldBounds& bounds = {}) const;

    template <HasSaveFields T> bool Read(std::string_view name, T& field, const SaveFieldBounds& = {}) const
    {
        const nlohmann::ordered_json* value = Find(name);
        if (value != nullptr)
            field = Nested<T>(name, NOT_IN_ARRAY, *value);
        return value != nullptr;
    }
    template <HasSaveFields T>
    bool Read(std::string_view name, std::vector<T>& field, const SaveFieldBounds& bounds = {}) const
    {
        const nlohmann::ordered_json* array = FindArray(name, bounds);
        if (array == nullptr)
            return false;
        std::vector<T> values;
        const std::size_t count = SizeOf(*array);
        values.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            values.push_back(Nested<T>(name, i, ElementOf(*array, i)));
        field = std::move(values);
        return true;
    }

    // The JSON pointer of a field, or of one of its elements.
    static std::string PathOf(std::string_view name, std::size_t index = NOT_IN_ARRAY);

private:
    // The place is only spelt out when something is wrong there: reading a save builds no paths.
    template <typename T> static T Nested(std::string_view name, std::size_t index, const nlohmann::ordered_json& value)
    {
        try
        {
            return ReadSaveFields<T>(value);
        }
        catch (const SaveDataError& error)
        {
            throw error.Within(PathOf(name, index));
        }
    }

    static std::int32_t ToInt32(std::string_view name, std::size_t index, const nlohmann::ordered_json& value,
                                const SaveFieldBounds& bounds);
    static std::string ToString(std::string_view name, std::size_t index, const nlohmann::ordered_json& value,
                                const SaveFieldBounds& bounds);
    const nlohmann::ordered_json* Find(std::string_view name) const;
    // The array under the name, at most bounds.MaxSize long; nullptr when absent.
    const nlohmann::ordered_json* FindArray(std::string_view name, const SaveFieldBounds& bounds) const;
    static std::size_t SizeOf(const nlohmann::ordered_json& array);
    static const nlohmann::ordered_json& ElementOf(const nlohmann::ordered_json& array, std::size_t index);

    const nlohmann::ordered_json& _object;
};
} // namespace Data
