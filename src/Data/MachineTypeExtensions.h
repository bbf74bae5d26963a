#pragma once

#include "Data/MachineType.h"

#include <optional>
#include <string>
#include <string_view>

namespace Data
{
// Names of the pet kinds.
class MachineTypeExtensions
{
public:
    // The kind's name ("Racoon"); a value outside the kinds gives its decimal digits.
    static std::string ToName(MachineType type);
    // The kind with exactly that name, if any.
    static std::optional<MachineType> FromName(std::string_view name);
};
} // namespace Data
