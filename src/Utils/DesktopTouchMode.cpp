#include "Utils/DesktopTouchMode.h"

namespace Utils
{
ITouchMode& DesktopTouchMode::Active()
{
    // A finger that lifted this frame still counts, so its Ended is not lost to the mouse.
    if (_fingers.HasInput())
        return _fingers;
    return _mouse;
}
} // namespace Utils
