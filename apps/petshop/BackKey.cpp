#include "petshop/BackKey.h"

#include "Engine/Container.h"
#include "UI/BasePopup.h"
#include "UI/MachineUI.h"
#include "UI/PopupsManager.h"

namespace Petshop
{
bool BackKey::Press(Engine::Container& level)
{
    if (auto* popups = level.TryResolve<UI::PopupsManager>(); popups != nullptr && popups->AnyActive())
    {
        // Through the popup's own Close, as its close button does, so its overrides run.
        popups->ActivePopups().back()->Close();
        return true;
    }
    if (auto* panel = level.TryResolve<UI::MachineUI>(); panel != nullptr && panel->IsShown())
    {
        panel->Hide();
        return true;
    }
    return false;
}
} // namespace Petshop
