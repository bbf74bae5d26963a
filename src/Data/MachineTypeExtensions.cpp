/*
 * Maps pet kinds to names and back through one table, so both directions agree.
 */
#include "Data/MachineTypeExtensions.h"

#include <array>

namespace Data
{
namespace
{
// Indexed by enum value, so the order must follow MachineType: Racoon = 5 finds NAMES[5].
constexpr std::array<std::string_view, 10> NAMES = {"Cat",    "Dog",   "Goldfish", "Wolf",     "Fox",
                                                    "Racoon", "Zebra", "Hippo",    "Elephant", "Rhino"};
} // namespace

std::string MachineTypeExtensions::ToName(MachineType type)
{
    const auto value = static_cast<std::int32_t>(type);
    if (value >= 0 && static_cast<std::size_t>(value) < NAMES.size())
        return std::string(NAMES[static_cast<std::size_t>(value)]);
    return std::to_string(value);
}

std::optional<MachineType> MachineTypeExtensions::FromName(std::string_view name)
{
    // The comparison is exact: "cat" matches nothing and gives std::nullopt.
    for (std::size_t i = 0; i < NAMES.size(); ++i)
    {
        if (NAMES[i] == name)
            return static_cast<MachineType>(i);
    }
    return std::nullopt;
}
} // namespace Data
