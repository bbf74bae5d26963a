#pragma once

#include "UI/BasePopup.h"

namespace UI
{
// Opens one loot box and reveals its two items; its content is still to come.
class LootBoxesPopup : public BasePopup
{
};
} // namespace UI
