#pragma once

#include "Core/Level/MachineUIData.h"
#include "Core/Level/MachineUIPosition.h"
#include "Data/SoftBalance.h"
#include "Engine/Event.h"

namespace Engine
{
class Button;
class Transform;
} // namespace Engine

namespace Core::Level
{
// The machine panel as the machines use it: one panel shared by every machine of the level.
class IMachinePanel
{
public:
    virtual ~IMachinePanel() = default;

    // Opens beside the target; false when it cannot open now.
    virtual bool Show(Engine::Transform& target, MachineUIPosition position, const MachineUIData& data,
                      const Data::BigDecimal& money) = 0;
    virtual void Hide() = 0;
    virtual void UpdateView(const MachineUIData& data, const Data::BigDecimal& money, bool withAnim) = 0;
    // A change of the balance; a plain amount converts.
    virtual void UpdateMoney(const Data::SoftBalance& money) = 0;
    virtual bool IsShown() const = 0;
    // Where the tutorial points; null when the panel has none.
    virtual Engine::Button* UpgradeButton() const = 0;

    // The upgrade button was pressed.
    virtual Engine::Event<>& UpgradeClick() = 0;
    // The panel has closed.
    virtual Engine::Event<>& Hided() = 0;
};
} // namespace Core::Level
