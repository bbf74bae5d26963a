/*
 * Fills a seat's points, default lock flag and looks from scene parameters, then switches the two
 * looks in opposite directions when the lock state is shown.
 */
#include "Core/Level/SeatView.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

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
                                    // The trailing false lets the path be absent, which leaves the
                                    // pointer null; ShowUnlocked tests for that, while the points
                                    // above are dereferenced without a test.
                                    params.Reference("lockedState", view._lockedState, false);
                                    params.Reference("unlockedState", view._unlockedState, false);
                                });
}

void SeatView::ShowUnlocked(bool unlocked)
{
    // Each look is tested on its own, so a seat may have both, one or neither.
    if (_lockedState != nullptr)
        _lockedState->SetActive(!unlocked);
    if (_unlockedState != nullptr)
        _unlockedState->SetActive(unlocked);
}
} // namespace Core::Level
