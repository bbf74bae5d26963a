#pragma once

#include "UI/BoostButton.h"

namespace Engine
{
class ComponentRegistry;
}

namespace UI
{
// The heads-up button that offers the machine speed boost for a rewarded advertisement.
class MachinesBoostButton final : public BoostButton
{
public:
    // Scene files: see BoostButton, with a "title".
    static void Register(Engine::ComponentRegistry& registry);

    MachinesBoostButton() : BoostButton(Core::Level::BoostKind::Machine, true) {}
};
} // namespace UI
