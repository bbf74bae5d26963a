#pragma once

#include "Core/Level/IScreenButton.h"

namespace Core::Level
{
// The heads-up button that opens the renovation; its mark says the renovation can be paid.
class IRenovateButton : public IScreenButton
{
public:
    virtual ~IRenovateButton() = default;
    virtual void UpdateView(bool canRenovate) = 0;
};
} // namespace Core::Level
