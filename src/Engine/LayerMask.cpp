/*
 * Translates between layer names and indices through one fixed table, and combines named layers
 * into a bit mask. GetMask relies on NameToLayer returning -1 for an unknown name.
 */
#include "Engine/LayerMask.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{
// The project's layer table; indices without a name are free.
constexpr std::array<std::string_view, LayerMask::LAYER_COUNT> LAYER_NAMES = {
    "Default", "", "Ignore Raycast", "Clickable", "", "UI", "", "", "Equip",
};
} // namespace

// Table entries past the last one listed are empty, so without this first test an empty name would
// match a free index. The comparison is exact, including case.
int LayerMask::NameToLayer(std::string_view name)
{
    if (name.empty())
        return -1;
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (LAYER_NAMES[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer)
{
    if (layer < 0 || layer >= LAYER_COUNT)
        return {};
    return LAYER_NAMES[static_cast<std::size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    LayerMask mask;
    for (const std::string_view name : names)
    {
        const int layer = NameToLayer(name);
        // Must come before the shift, which is undefined for a negative count.
        if (layer < 0)
            throw std::invalid_argument("LayerMask::GetMask: no layer is named '" + std::string(name) + "'");
        // "Clickable" and "UI" are layers 3 and 5, giving 8 | 32 = 40; a repeated name changes
        // nothing.
        mask.Value |= 1u << layer;
    }
    return mask;
}
} // namespace Engine
