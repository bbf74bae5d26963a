#pragma once

#include "Engine/CurrentInstance.h"
#include "Engine/Rect.h"
#include "Engine/Vector2.h"

namespace Engine
{
// The size of the window in pixels and the part of it that no notch or rounded corner covers.
// The backend sets it when the window changes; screen-space canvases lay themselves out on it.
class Screen : public CurrentInstance<Screen>
{
public:
    Screen() = default;
    Screen(int width, int height);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    ~Screen();

    int Width() const { return _width; }
    int Height() const { return _height; }
    Vector2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    // Negative sizes count as 0. The safe area becomes the whole screen again.
    void SetSize(int width, int height);

    // In pixels, origin bottom-left; the whole screen unless the backend says otherwise.
    Rect SafeArea() const { return _safeArea; }
    void SetSafeArea(Rect area) { _safeArea = area; }

private:
    int _width = 0;
    int _height = 0;
    Rect _safeArea;
};
} // namespace Engine
