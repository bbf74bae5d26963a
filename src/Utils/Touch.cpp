/*
 * Holds the current touch mode in one shared slot, which Mode fills on demand and SetMode swaps.
 */
#include "Utils/Touch.h"

#include "Utils/MobileTouchMode.h"

namespace Utils
{
std::unique_ptr<ITouchMode>& Touch::Slot()
{
    // A function-local static is built on the first call, so the slot is ready even for code that
    // runs during static initialisation.
    static std::unique_ptr<ITouchMode> touchMode;
    return touchMode;
}

ITouchMode& Touch::Mode()
{
    std::unique_ptr<ITouchMode>& touchMode = Slot();
    if (!touchMode)
        touchMode = std::make_unique<MobileTouchMode>();
    return *touchMode;
}

std::unique_ptr<ITouchMode> Touch::SetMode(std::unique_ptr<ITouchMode> mode)
{
    std::unique_ptr<ITouchMode> previous = std::move(Slot());
    Slot() = std::move(mode);
    return previous;
}
} // namespace Utils
