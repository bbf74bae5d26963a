#pragma once

#include "Engine/Backend/ScreenRect.h"

namespace Engine::Backend
{
// The part of a window the game is played in. The game is a portrait phone's: a window wider
// than a 9:16 phone keeps a 9:16 area in its middle, with the window's background beside it, so
// the screens and the camera lay themselves out as on a phone whatever the window's shape.
class PlayArea
{
public:
    // Width over height of the widest play area.
    static constexpr float MAX_ASPECT = 9.0f / 16.0f;

    // In whole pixels from the bottom-left of a window of that drawable size; the whole window
    // when it is no wider than MAX_ASPECT (taller phones use all of it).
    static ScreenRect Fit(int width, int height);
};
} // namespace Engine::Backend
