#pragma once

#include "Core/Level/IScreenButton.h"

namespace Core::Level
{
// The heads-up equipment button as the equipment sees it: it tells of a new item until tapped.
class IEquipButton : public IScreenButton
{
public:
    virtual ~IEquipButton() = default;
    virtual void ShowNewMark() = 0;
};
} // namespace Core::Level
