#pragma once

#include "Core/Level/IScreenButton.h"

namespace Core::Level
{
// The heads-up button that offers the cashier speed boost, as the tutorial reveals it.
class ICashierBoostButton : public IScreenButton
{
};
} // namespace Core::Level
