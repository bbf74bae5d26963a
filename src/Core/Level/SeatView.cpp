#include "Core/Level/SeatView.h"

#include "Engine/ComponentRegistry.h"

namespace Core::Level
{
void SeatView::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<SeatView>("SeatView",
                                [](SeatView& view, Engine::ComponentParams& params)
                                {
                                    params.Reference("orderPoint", view._orderPoint);
                                    params.Reference("tipsPoint", view._tipsPoint);
                                    view._isUnlockedByDefault = params.Get<bool>("isUnlockedByDefault", false);
                                });
}
} // namespace Core::Level
