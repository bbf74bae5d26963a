#pragma once

namespace Engine::Backend
{
// An axis-aligned rectangle: in screen pixels from the bottom-left, or in texture coordinates.
struct ScreenRect
{
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    float Right() const { return X + Width; }
    float Top() const { return Y + Height; }
    bool operator==(const ScreenRect&) const = default;
};
} // namespace Engine::Backend
