#pragma once

namespace Engine
{
class Camera;
class GameObject;
class RectTransform;
} // namespace Engine

namespace UI
{
// What the floating labels find when they are created: the canvas rectangle three levels up
// (label, its pool's group, the units root, the canvas) and the scene's camera.
class LabelPlacement
{
public:
    static Engine::RectTransform* CanvasOf(const Engine::GameObject& label);
    static Engine::Camera* FindCamera(const Engine::GameObject& label);
};
} // namespace UI
