#pragma once

#include "UI/NotifyHUDButton.h"
#include "UI/RenovatePopup.h"

namespace UI
{
// Opens the renovation offer; a mark tells when the renovation is affordable.
class RenovateButton : public NotifyHUDButton<RenovatePopup>
{
public:
    static void Register(Engine::ComponentRegistry& registry)
    {
        RegisterAs<RenovateButton>(registry, "RenovateButton");
    }
};
} // namespace UI
