#pragma once

#include "UI/BoostPopup.h"

namespace UI
{
// The popup that offers the machine boost (machines twice as fast for a minute) for a rewarded advertisement.
class MachinesBoostPopup final : public BoostPopup
{
public:
    // Scene files: the popup's "close" and "rewardedAdButton".
    static void Register(Engine::ComponentRegistry& registry)
    {
        RegisterKind<MachinesBoostPopup>(registry, "MachinesBoostPopup");
    }

    MachinesBoostPopup() : BoostPopup(Core::Level::BoostKind::Machine) {}
};
} // namespace UI
