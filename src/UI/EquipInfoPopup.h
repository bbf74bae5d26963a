#pragma once

#include "UI/BasePopup.h"

namespace UI
{
// One item of equipment, opened over the equipment popup, which stays visible beneath it;
// its content is still to come.
class EquipInfoPopup : public BasePopup
{
public:
    bool HidePrevPopup() const override { return false; }
};
} // namespace UI
