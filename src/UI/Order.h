#pragma once

#include "Data/MachineType.h"

#include <cstdint>

namespace UI
{
// What a customer asked for: a pet kind and how many.
struct Order
{
    Data::MachineType Type{};
    std::int32_t Count = 0;
};
} // namespace UI
