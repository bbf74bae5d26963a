#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace Data
{
// What a save field may hold beyond its kind: an integer (or each integer of an array) within [Min, Max]; a text of
// at most MaxSize characters, an array of at most MaxSize elements. A value outside fails the record while it is
// read, before anything is applied. The defaults let every value of the kind through.
struct SaveFieldBounds
{
    std::int64_t Min = std::numeric_limits<std::int64_t>::min();
    std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    std::size_t MaxSize = std::numeric_limits<std::size_t>::max();
};
} // namespace Data
