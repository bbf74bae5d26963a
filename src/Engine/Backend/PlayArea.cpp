/*
 * Fits the play area into a window by capping its width against the height and centring it.
 */
#include "Engine/Backend/PlayArea.h"

#include <algorithm>
#include <cmath>

namespace Engine::Backend
{
ScreenRect PlayArea::Fit(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    const int widest = static_cast<int>(std::lround(static_cast<float>(height) * MAX_ASPECT));
    const int areaWidth = std::min(width, widest);
    // A 1920 x 1080 window gets an area 608 wide, starting at 656.
    const int left = (width - areaWidth) / 2;
    return {static_cast<float>(left), 0.0f, static_cast<float>(areaWidth), static_cast<float>(height)};
}
} // namespace Engine::Backend
