#pragma once

#include "Data/EquipRarity.h"
#include "Engine/Color.h"

namespace Data
{
// What a rarity gives: the machines' income factor of its items (1.2 is +20 %) and the screens' colour.
struct RaritySetting
{
    EquipRarity Rarity = EquipRarity::Common;
    float Value = 1.0f;
    Engine::Color Color;
};
} // namespace Data
