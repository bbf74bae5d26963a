#pragma once

#include "Data/Equip.h"
#include "Engine/Event.h"

#include <functional>
#include <optional>
#include <utility>

namespace Data
{
class EquipData;
} // namespace Data

namespace Core::Level
{
// The loot-box opening screen as the loot boxes see it: it opens a box through the roll it is
// given, tells when the box's two items have been shown, and can be shown again for the next box.
class ILootBoxesScreen
{
public:
    using Items = std::pair<std::optional<Data::Equip>, std::optional<Data::Equip>>;
    using RollBox = std::function<Items()>;

    virtual ~ILootBoxesScreen() = default;
    virtual void Initialize(RollBox rollBox, const Data::EquipData& data) = 0;
    virtual Engine::Event<>& Opened() = 0;
    virtual void Show() = 0;
};
} // namespace Core::Level
