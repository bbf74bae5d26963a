#pragma once

#include "UI/BoostButton.h"

namespace Engine
{
class ComponentRegistry;
}

namespace UI
{
// The heads-up button that offers the income boost for a rewarded advertisement.
class IncomeBoostButton final : public BoostButton
{
public:
    // Scene files: see BoostButton, without a title.
    static void Register(Engine::ComponentRegistry& registry);

    IncomeBoostButton() : BoostButton(Core::Level::BoostKind::Income, false) {}
};
} // namespace UI
