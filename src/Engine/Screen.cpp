#include "Engine/Screen.h"

#include <algorithm>

namespace Engine
{
namespace
{
Screen* g_current = nullptr;
} // namespace

Screen::Screen(int width, int height) { SetSize(width, height); }

Screen::~Screen()
{
    if (g_current == this)
        g_current = nullptr;
}

void Screen::SetSize(int width, int height)
{
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    _safeArea = Rect(0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height));
}

Screen* Screen::Current() { return g_current; }

Screen* Screen::SetCurrent(Screen* screen)
{
    Screen* previous = g_current;
    g_current = screen;
    return previous;
}
} // namespace Engine
