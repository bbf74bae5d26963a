/*
 * Mirrors the number of waiting loot boxes onto their button, whose count text is optional.
 */
#include "UI/LootBoxesButton.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Text.h"

#include <string>

namespace UI
{
void LootBoxesButton::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<LootBoxesButton>("LootBoxesButton",
                                       [](LootBoxesButton& button, Engine::ComponentParams& params)
                                       {
                                           ReadFields(button, params);
                                           params.Reference("count", button._count, false);
                                       });
}

void LootBoxesButton::SetShowedCount(std::int32_t count)
{
    // Written before the button is activated, so it does not appear with an old number.
    if (_count != nullptr)
        _count->SetText(std::to_string(count));
    // The test is for zero alone, so a negative count would show the button too.
    Owner().SetActive(count != 0);
}
} // namespace UI
