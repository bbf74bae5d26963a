#pragma once

#include "Engine/Vector2.h"

namespace Engine
{
class Camera;
class RectTransform;
class Transform;
} // namespace Engine

namespace Utils
{
// Places screen elements over things in the 3D store. Both axes use the width ratio, so the
// canvas is expected to scale with the screen's width and the element to be anchored at the
// canvas's bottom-left corner.
class RectTransformExtension
{
public:
    // Puts rect's anchored position at the target's screen position in canvas units, plus offset.
    static void Follow(Engine::RectTransform& rect, const Engine::Transform& target,
                       const Engine::RectTransform& canvas, const Engine::Camera& cam, Engine::Vector2 offset);
    // One screen-pixel coordinate in canvas units: canvas width / camera pixel width * position.
    static float AdjustByRect(float position, const Engine::RectTransform& canvas, const Engine::Camera& cam);
};
} // namespace Utils
