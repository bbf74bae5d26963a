/*
 * Shows a customer's order as a count and an icon. ShowOrder fills both and makes the label
 * visible; UpdateOrderCount then changes only the number, or hides the label at zero. The icon
 * comes from the machine types data, which is optional.
 */
#include "UI/CustomerUI.h"

#include "Data/MachineTypesData.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <string>

namespace UI
{
void CustomerUI::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<CustomerUI>("CustomerUI",
                                  [](CustomerUI& label, Engine::ComponentParams& params)
                                  {
                                      ReadFields(label, params);
                                      params.Reference("count", label._count);
                                      params.Reference("icon", label._icon);
                                  });
}

void CustomerUI::SetViews(Engine::Text* count, Engine::Image* icon)
{
    _count = count;
    _icon = icon;
}

void CustomerUI::Inject(Engine::Container& container) { _data = container.TryResolve<Data::MachineTypesData>(); }

void CustomerUI::ShowOrder(const Core::Level::Order& order)
{
    if (_count != nullptr)
        _count->SetText(std::to_string(order.Count));
    // Without the data the icon keeps its present sprite, while the count still shows.
    if (_icon != nullptr && _data != nullptr)
        _icon->SetSprite(_data->GetIcon(order.Type));
    Show();
}

void CustomerUI::UpdateOrderCount(std::int32_t newCount)
{
    // An order of 2 goes to 1 as new text, then to 0, which hides the label with "1" still in it;
    // the next ShowOrder writes a fresh count before showing.
    if (newCount == 0)
    {
        Hide();
        return;
    }
    if (_count != nullptr)
        _count->SetText(std::to_string(newCount));
}
} // namespace UI
