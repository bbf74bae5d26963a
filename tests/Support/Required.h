#pragma once

#include <stdexcept>
#include <string>

namespace TestSupport
{
// What a lookup found, or a thrown error naming what was missing; the optimiser then knows the
// reference is never null.
template <typename T> T& Required(T* found, const std::string& what)
{
    if (found == nullptr)
        throw std::logic_error("missing " + what);
    return *found;
}
} // namespace TestSupport
