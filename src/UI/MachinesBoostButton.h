#pragma once

#include "Core/Level/IMachinesBoostButton.h"
#include "UI/BoostButton.h"

namespace Engine
{
class ComponentRegistry;
}

namespace UI
{
// The heads-up button that offers the machine speed boost for a rewarded advertisement.
class MachinesBoostButton final : public BoostButton, public Core::Level::IMachinesBoostButton
{
public:
    // Scene files: see BoostButton, with a "title".
    static void Register(Engine::ComponentRegistry& registry);

    MachinesBoostButton() : BoostButton(Core::Level::BoostKind::Machine, true) {}

    Engine::Button* Button() const override { return TappedButton(); }
    void SetShown(bool shown) override { shown ? Show() : Hide(); }
};
} // namespace UI
