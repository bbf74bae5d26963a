/*
 * Converts primitive shapes to their names and back through one table indexed by the enum value.
 */
#include "Engine/PrimitiveType.h"

#include <array>

namespace Engine
{
namespace
{
// The order must match the enumerators of PrimitiveType, since position is the only link.
constexpr std::array<std::string_view, PRIMITIVE_TYPE_COUNT> NAMES = {"Box",  "Cylinder", "Sphere", "Capsule",
                                                                      "Cone", "Quad",     "Plane"};
} // namespace

// A value outside the table makes at() throw std::out_of_range.
std::string_view PrimitiveTypeName(PrimitiveType type) { return NAMES.at(static_cast<std::size_t>(type)); }

std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name)
{
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name)
            return static_cast<PrimitiveType>(i);
    return std::nullopt;
}
} // namespace Engine
