#pragma once

#include "UI/BasePopup.h"

namespace UI
{
// Music, sounds and vibration switches and the rating prompt; its content is still to come.
class SettingsPopup : public BasePopup
{
};
} // namespace UI
