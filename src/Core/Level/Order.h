#pragma once

#include "Data/MachineType.h"

#include <cstdint>

namespace Core::Level
{
// What one customer asks for: pets of one kind, and how many are still to come.
struct Order
{
    Data::MachineType Type = Data::MachineType::Cat;
    std::int32_t Count = 0;
};
} // namespace Core::Level
