#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Engine
{
// A set of physics layers, one bit per layer index, and the project's table of layer names.
struct LayerMask
{
    static constexpr int LAYER_COUNT = 32;

    std::uint32_t Value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t value) : Value(value) {}

    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    static constexpr LayerMask Of(int layer)
    {
        return layer >= 0 && layer < LAYER_COUNT ? LayerMask(1u << layer) : Nothing();
    }

    constexpr bool Contains(int layer) const
    {
        return layer >= 0 && layer < LAYER_COUNT && (Value & (1u << layer)) != 0;
    }
    constexpr bool operator==(const LayerMask&) const = default;

    // The index of a named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of a layer, empty for an unnamed or out-of-range index.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; throws std::invalid_argument naming an unknown layer.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};
} // namespace Engine
