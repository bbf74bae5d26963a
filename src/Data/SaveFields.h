#pragma once

#include "Data/SaveDataError.h"
#include "Data/SaveField.h"
#include "Data/SaveFieldReader.h"
#include "Data/SaveFieldWriter.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <tuple>

namespace Data
{
// Both directions of a value with a field table go through the table, so a record reads back every field it writes,
// under the same name, of the same kind.

// Adds the value's fields to an object, in the table's order.
template <HasSaveFields T> void WriteSaveFields(const T& value, nlohmann::ordered_json& object)
{
    static_assert(HasDistinctNames(T::Fields()), "a save field table names each field once, never empty");
    const SaveFieldWriter writer(object);
    std::apply([&](const auto&... field) { (writer.Write(field.Name, value.*field.Member), ...); }, T::Fields());
}

// Builds a value from an object: absent fields keep their defaults; a field of the wrong kind, out of its bounds or
// failing its check throws SaveDataError with the field's JSON pointer.
template <HasSaveFields T> T ReadSaveFields(const nlohmann::ordered_json& object)
{
    static_assert(HasDistinctNames(T::Fields()), "a save field table names each field once, never empty");
    T value;
    const SaveFieldReader reader(object);
    std::apply(
        [&](const auto&... field)
        {
            const auto readOne = [&](const auto& row)
            {
                auto& member = value.*row.Member;
                if (!reader.Read(row.Name, member, row.Bounds) || row.Checked == nullptr)
                    return;
                if (std::string fault = row.Checked(member); !fault.empty())
                    throw SaveDataError(SaveFieldReader::PathOf(row.Name), std::move(fault));
            };
            (readOne(field), ...);
        },
        T::Fields());
    return value;
}
} // namespace Data
