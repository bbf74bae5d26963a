#pragma once

#include "Core/Level/IScreenButton.h"

namespace Core::Level
{
// The heads-up button that offers the machines' production boost, as the tutorial reveals it.
class IMachinesBoostButton : public IScreenButton
{
};
} // namespace Core::Level
