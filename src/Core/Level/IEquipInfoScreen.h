#pragma once

#include "Data/Equip.h"
#include "Engine/Event.h"

namespace Engine
{
class Button;
} // namespace Engine

namespace Core::Level
{
// The screen of one owned item as the equipment sees it: the player asks to wear or take it off.
class IEquipInfoScreen
{
public:
    virtual ~IEquipInfoScreen() = default;
    virtual Engine::Event<const Data::Equip&>& WearClicked() = 0;
    virtual Engine::Event<const Data::Equip&>& RemoveClicked() = 0;
    // Where the tutorial points; null when the screen has none.
    virtual Engine::Button* WearButton() const = 0;
};
} // namespace Core::Level
