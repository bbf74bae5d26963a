#pragma once

#include "UI/BasePopup.h"

namespace UI
{
// The cashier's equipment: worn items and inventories; its content is still to come.
class EquipPopup : public BasePopup
{
};
} // namespace UI
