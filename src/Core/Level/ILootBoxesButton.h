#pragma once

#include "Core/Level/IScreenButton.h"

#include <cstdint>

namespace Core::Level
{
// The heads-up button of the unopened loot boxes: it shows their count and hides at none.
class ILootBoxesButton : public IScreenButton
{
public:
    virtual ~ILootBoxesButton() = default;
    virtual void SetShowedCount(std::int32_t count) = 0;
};
} // namespace Core::Level
