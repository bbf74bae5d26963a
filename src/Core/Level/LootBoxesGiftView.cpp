/*
 * Registers the gift's scene component under its name; the callback receives the figure as its
 * base type TimedFigureView for ReadFields.
 */
#include "Core/Level/LootBoxesGiftView.h"

#include "Engine/ComponentRegistry.h"

namespace Core::Level
{
void LootBoxesGiftView::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<LootBoxesGiftView>("LootBoxesGiftView", [](TimedFigureView& view, Engine::ComponentParams& params)
                                         { ReadFields(view, params); });
}
} // namespace Core::Level
