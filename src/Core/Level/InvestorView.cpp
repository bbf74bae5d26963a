/*
 * Makes the investor's figure available to scene files as "InvestorView", its fields read through
 * the TimedFigureView base.
 */
#include "Core/Level/InvestorView.h"

#include "Engine/ComponentRegistry.h"

namespace Core::Level
{
void InvestorView::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<InvestorView>("InvestorView", [](TimedFigureView& view, Engine::ComponentParams& params)
                                    { ReadFields(view, params); });
}
} // namespace Core::Level
