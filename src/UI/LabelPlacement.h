#pragma once

#include <cstdint>

namespace Engine
{
class Camera;
class GameObject;
class RectTransform;
} // namespace Engine

namespace UI
{
// Where a floating label hangs: its own rectangle and the canvas rectangle three levels up (label,
// its pool's group, the units root, the canvas). Both are looked up again only after the hierarchy
// has changed, so following a unit every frame walks nothing.
class LabelPlacement
{
public:
    static Engine::RectTransform* CanvasOf(const Engine::GameObject& label);
    static Engine::Camera* FindCamera(const Engine::GameObject& label);

    // Looks up both rectangles of the label if anything was re-parented or gained a component since
    // the last look.
    void Refresh(const Engine::GameObject& label);
    Engine::RectTransform* Rect() const { return _rect; }
    Engine::RectTransform* Canvas() const { return _canvas; }

private:
    Engine::RectTransform* _rect = nullptr;
    Engine::RectTransform* _canvas = nullptr;
    std::uint64_t _version = 0;
    bool _found = false;
};
} // namespace UI
