#pragma once

#include "UI/BasePopup.h"

namespace UI
{
// The list of store-wide upgrades to buy; its lines are still to come.
class GlobalUpgradesPopup : public BasePopup
{
};
} // namespace UI
