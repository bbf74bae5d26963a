#pragma once

#include "Data/BigDecimal.h"

#include <ostream>

namespace Data
{
// Lets test failures show a value as mantissa and exponent.
inline void PrintTo(const BigDecimal& value, std::ostream* os)
{
    *os << value.Mantissa().get_str() << "e" << value.Exponent();
}
} // namespace Data
