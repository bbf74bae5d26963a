#pragma once

#include "Data/MachineType.h"

#include <string>

namespace Data
{
// One row of the icon table: a pet kind and the image asset that shows it.
struct MachineTypeData
{
    MachineType Type = MachineType::Cat;
    std::string Icon;
};
} // namespace Data
