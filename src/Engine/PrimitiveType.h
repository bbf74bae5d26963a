#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace Engine
{
// The built-in shapes a MeshRenderer can draw. At size one each fills the box [-0.5, 0.5]^3 (a
// Quad lies in the x-y plane facing -z, a Plane in the x-z plane facing up).
enum class PrimitiveType
{
    Box,
    Cylinder,
    Sphere,
    Capsule,
    Cone,
    Quad,
    Plane,
};

inline constexpr std::size_t PRIMITIVE_TYPE_COUNT = 7;

// The name used in scene files ("Box", "Cylinder"...), and back; nothing for an unknown name.
std::string_view PrimitiveTypeName(PrimitiveType type);
std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name);
} // namespace Engine
