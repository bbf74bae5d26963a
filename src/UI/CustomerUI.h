#pragma once

#include "Core/Level/IUnitLabels.h"
#include "Core/Level/Order.h"
#include "Engine/Pool.h"
#include "UI/UnitUI.h"

#include <cstdint>

namespace Data
{
class MachineTypesData;
} // namespace Data

namespace Engine
{
class ComponentRegistry;
class Container;
class Image;
class Text;
} // namespace Engine

namespace UI
{
// The order bubble over a customer: which pet and how many are still to come.
class CustomerUI : public UnitUI, public Core::Level::ICustomerLabel
{
public:
    using Pool = Engine::Pool<CustomerUI, Engine::Transform&>;

    // Scene files: "offset", "count" (a text) and "icon" (a picture).
    static void Register(Engine::ComponentRegistry& registry);

    void SetViews(Engine::Text* count, Engine::Image* icon);
    // The icons of the pet kinds.
    void SetData(const Data::MachineTypesData* data) { _data = data; }
    void Inject(Engine::Container& container);

    // Shows the order's count and its pet's icon.
    void ShowOrder(const Core::Level::Order& order) override;
    // One pet delivered: the new count, or the bubble hidden once nothing is left.
    void UpdateOrderCount(std::int32_t newCount) override;

private:
    Engine::Text* _count = nullptr;
    Engine::Image* _icon = nullptr;
    const Data::MachineTypesData* _data = nullptr;
};
} // namespace UI
