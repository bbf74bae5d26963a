#pragma once

#include "UI/BasePopup.h"

namespace UI
{
// The offer to renovate the shop and move to the next level; its content is still to come.
class RenovatePopup : public BasePopup
{
};
} // namespace UI
