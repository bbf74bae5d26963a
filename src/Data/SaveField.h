#pragma once

#include "Data/SaveFieldBounds.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Data
{
// A value with a field table: a static constexpr Fields() giving a tuple of SaveField, one a field, in the order the
// fields are written. Records and the values nested in them (the wallet's amount, an inventory entry) alike.
template <typename T>
concept HasSaveFields = requires
{
    T::Fields();
};

namespace Detail
{
template <typename T> struct IsVector : std::false_type
{
};
template <typename T> struct IsVector<std::vector<T>> : std::true_type
{
    using Element = T;
};
} // namespace Detail

// The kinds of value a save field holds: what SaveFieldWriter writes and SaveFieldReader reads, one for one.
template <typename T>
concept SaveFieldValue = std::same_as<T, bool> || std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> ||
    std::same_as<T, std::string> || std::same_as<T, std::optional<std::string>> ||
    std::same_as<T, std::vector<std::int32_t>> || std::same_as<T, std::vector<std::string>> || HasSaveFields<T> ||
    (Detail::IsVector<T>::value&& HasSaveFields<typename Detail::IsVector<T>::Element>);

// One row of a field table: the field's name in the save document, the member that holds it, its bounds and, when
// the bounds cannot say it, a check that gives the fault as a text (empty when the value is sound).
template <typename Record, SaveFieldValue T> struct SaveField
{
    using Value = T;
    using Check = std::string (*)(const T& value);

    std::string_view Name;
    T Record::*Member;
    SaveFieldBounds Bounds{};
    Check Checked = nullptr;

    constexpr SaveField Between(std::int64_t min, std::int64_t max) const
    {
        SaveField field = *this;
        field.Bounds.Min = min;
        field.Bounds.Max = max;
        return field;
    }
    constexpr SaveField AtMost(std::size_t maxSize) const
    {
        SaveField field = *this;
        field.Bounds.MaxSize = maxSize;
        return field;
    }
    constexpr SaveField CheckedBy(Check check) const
    {
        SaveField field = *this;
        field.Checked = check;
        return field;
    }
};

// A row of a field table: Field("CashiersCount", &SaveData::CashiersCount).
template <typename Record, SaveFieldValue T>
constexpr SaveField<Record, T> Field(std::string_view name, T Record::*member)
{
    return {name, member};
}

// A table names each field once, and never with an empty name.
template <typename... Fields> constexpr bool HasDistinctNames(const std::tuple<Fields...>& fields)
{
    return std::apply(
        [](const auto&... field)
        {
            const std::string_view names[] = {std::string_view{}, field.Name...};
            constexpr std::size_t COUNT = sizeof...(field) + 1;
            for (std::size_t i = 1; i < COUNT; ++i)
            {
                if (names[i].empty())
                    return false;
                for (std::size_t j = 1; j < i; ++j)
                    if (names[i] == names[j])
                        return false;
            }
            return true;
        },
        fields);
}
} // namespace Data
