#pragma once

#include "Data/SaveDataError.h"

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
// A value nested inside a record (the wallet's amount, an inventory entry): read by its static FromJson, no marker.
template <typename T>
concept NestedSaveValue = requires(const nlohmann::ordered_json& json)
{
    {
        T::FromJson(json)
        } -> std::same_as<T>;
};

// Reads the fields of one record object back into a record. A field that is absent keeps the value it has (a record
// written before the field existed); one of the wrong kind throws SaveDataError naming it. Members no field asks for
// are left alone, as are the "$type" markers.
class SaveFieldReader
{
public:
    // Throws SaveDataError unless the value is an object.
    explicit SaveFieldReader(const nlohmann::ordered_json& object);

    void Read(std::string_view name, bool& field) const;
    void Read(std::string_view name, std::int32_t& field) const;
    void Read(std::string_view name, std::int64_t& field) const;
    void Read(std::string_view name, std::string& field) const;
    // JSON null is std::nullopt.
    void Read(std::string_view name, std::optional<std::string>& field) const;
    void Read(std::string_view name, std::vector<std::int32_t>& field) const;
    void Read(std::string_view name, std::vector<std::string>& field) const;

    template <NestedSaveValue T> void Read(std::string_view name, T& field) const
    {
        if (const nlohmann::ordered_json* value = Find(name))
            field = Nested<T>(name, NOT_IN_ARRAY, *value);
    }
    template <NestedSaveValue T> void Read(std::string_view name, std::vector<T>& field) const
    {
        const nlohmann::ordered_json* array = FindArray(name);
        if (array == nullptr)
            return;
        std::vector<T> values;
        const std::size_t count = SizeOf(*array);
        values.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            values.push_back(Nested<T>(name, i, ElementOf(*array, i)));
        field = std::move(values);
    }

private:
    static constexpr std::size_t NOT_IN_ARRAY = static_cast<std::size_t>(-1);

    // The place is only spelt out when something is wrong there: reading a save builds no paths.
    template <typename T> static T Nested(std::string_view name, std::size_t index, const nlohmann::ordered_json& value)
    {
        try
        {
            return T::FromJson(value);
        }
        catch (const SaveDataError& error)
        {
            throw error.Within(PathOf(name, index));
        }
    }

    static std::int32_t ToInt32(std::string_view name, std::size_t index, const nlohmann::ordered_json& value);
    static std::string ToString(std::string_view name, std::size_t index, const nlohmann::ordered_json& value);
    const nlohmann::ordered_json* Find(std::string_view name) const;
    const nlohmann::ordered_json* FindArray(std::string_view name) const;
    static std::size_t SizeOf(const nlohmann::ordered_json& array);
    static const nlohmann::ordered_json& ElementOf(const nlohmann::ordered_json& array, std::size_t index);
    // The JSON pointer of a field, or of one of its elements.
    static std::string PathOf(std::string_view name, std::size_t index = NOT_IN_ARRAY);

    const nlohmann::ordered_json& _object;
};
} // namespace Data
