/*
 * Clamps sizes at 0 and resets the safe area on every SetSize, so a custom area must be set
 * afterwards.
 */
#include "Engine/Screen.h"

#include <algorithm>

namespace Engine
{
Screen::Screen(int width, int height) { SetSize(width, height); }

Screen::~Screen() { ForgetIfCurrent(this); }

void Screen::SetSize(int width, int height)
{
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    _safeArea = Rect(0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height));
}
} // namespace Engine
