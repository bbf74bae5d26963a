/*
 * Converts camera pixels to canvas units with a single factor, canvas width over camera pixel
 * width, to place an element over a world position.
 */
#include "Utils/RectTransformExtension.h"

#include "Engine/Camera.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"

namespace Utils
{
void RectTransformExtension::Follow(Engine::RectTransform& rect, const Engine::Transform& target,
                                    const Engine::RectTransform& canvas, const Engine::Camera& cam,
                                    Engine::Vector2 offset)
{
    const Engine::Vector3 screen = cam.WorldToScreenPoint(target.Position());
    // The canvas is laid out once for both axes.
    const float unitsPerPixel = canvas.GetRect().width / static_cast<float>(cam.PixelWidth());
    // The offset is added after scaling, so it is in canvas units: at 2 units per pixel, pixel
    // (100, 50) with offset (0, 10) gives (200, 110).
    rect.SetAnchoredPosition({unitsPerPixel * screen.x + offset.x, unitsPerPixel * screen.y + offset.y});
}

float RectTransformExtension::AdjustByRect(float position, const Engine::RectTransform& canvas,
                                           const Engine::Camera& cam)
{
    return canvas.GetRect().width / static_cast<float>(cam.PixelWidth()) * position;
}
} // namespace Utils
