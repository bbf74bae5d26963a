#pragma once

#include "Data/Equip.h"
#include "Engine/Event.h"

namespace Core::Level
{
// The screen of one owned item as the equipment sees it: the player asks to wear or take it off.
class IEquipInfoScreen
{
public:
    virtual ~IEquipInfoScreen() = default;
    virtual Engine::Event<const Data::Equip&>& WearClicked() = 0;
    virtual Engine::Event<const Data::Equip&>& RemoveClicked() = 0;
};
} // namespace Core::Level
