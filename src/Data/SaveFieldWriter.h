#pragma once

#include "Data/SaveField.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Data
{
template <HasSaveFields T> void WriteSaveFields(const T& value, nlohmann::ordered_json& object);

// Writes the fields of one record object, each under its name, in the order they are written: the mirror of
// SaveFieldReader, kind for kind. Integers are JSON integers, absent texts null, nested values objects without a
// marker.
class SaveFieldWriter
{
public:
    explicit SaveFieldWriter(nlohmann::ordered_json& object) : _object(object) {}

    void Write(std::string_view name, bool value) const;
    void Write(std::string_view name, std::int32_t value) const;
    void Write(std::string_view name, std::int64_t value) const;
    void Write(std::string_view name, const std::string& value) const;
    void Write(std::string_view name, const std::optional<std::string>& value) const;
    void Write(std::string_view name, const std::vector<std::int32_t>& value) const;
    void Write(std::string_view name, const std::vector<std::string>& value) const;

    template <HasSaveFields T> void Write(std::string_view name, const T& value) const
    {
        WriteSaveFields(value, Object(name));
    }
    template <HasSaveFields T> void Write(std::string_view name, const std::vector<T>& values) const
    {
        nlohmann::ordered_json& array = Array(name);
        for (const T& value : values)
            WriteSaveFields(value, Append(array));
    }

private:
    // A new empty object or array under the name, and a new empty object at the end of an array.
    nlohmann::ordered_json& Object(std::string_view name) const;
    nlohmann::ordered_json& Array(std::string_view name) const;
    static nlohmann::ordered_json& Append(nlohmann::ordered_json& array);

    nlohmann::ordered_json& _object;
};
} // namespace Data
