#pragma once

#include "Data/Equip.h"

#include <functional>
#include <optional>
#include <vector>

namespace Engine
{
class Button;
} // namespace Engine

namespace Core::Level
{
// The equipment screen as the equipment sees it: it asks for what it shows and is refreshed after
// every change, since it stays open beneath the item's screen.
class IEquipScreen
{
public:
    using Items = std::function<std::vector<Data::Equip>()>;
    using IsWorn = std::function<bool(const Data::Equip&)>;
    using Worn = std::function<std::optional<Data::Equip>()>;

    virtual ~IEquipScreen() = default;
    // The owned hats and hand items in the order gained, whether a copy is worn, the worn hat and hand item.
    virtual void Initialize(Items hats, Items hands, IsWorn isEquipped, Worn hat, Worn hand) = 0;
    virtual void UpdateView() = 0;
    // The first owned hat's and hand item's cards and the hand items' tab, where the tutorial points; null when
    // there is none.
    virtual Engine::Button* FirstHat() const = 0;
    virtual Engine::Button* FirstHand() const = 0;
    virtual Engine::Button* HandsTab() const = 0;
};
} // namespace Core::Level
