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
            field = Nested<T>(PathOf(name), *value);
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
            values.push_back(Nested<T>(PathOf(name) + "/" + std::to_string(i), ElementOf(*array, i)));
        field = std::move(values);
    }

private:
    template <typename T> static T Nested(const std::string& path, const nlohmann::ordered_json& value)
    {
        try
        {
            return T::FromJson(value);
        }
        catch (const SaveDataError& error)
        {
            throw error.Within(path);
        }
    }

    const nlohmann::ordered_json* Find(std::string_view name) const;
    const nlohmann::ordered_json* FindArray(std::string_view name) const;
    static std::size_t SizeOf(const nlohmann::ordered_json& array);
    static const nlohmann::ordered_json& ElementOf(const nlohmann::ordered_json& array, std::size_t index);
    static std::string PathOf(std::string_view name);

    const nlohmann::ordered_json& _object;
};
} // namespace Data
