#pragma once

namespace Engine
{
class Canvas;
class GameObject;
class Graphic;

// One screen element under a point, with what orders it among the others.
struct RaycastResult
{
    GameObject* Object = nullptr;
    Graphic* HitGraphic = nullptr;
    Canvas* RootCanvas = nullptr;
    int SortOrder = 0; // the canvas's
    int Depth = 0;     // drawing position inside the canvas: larger is drawn later, on top
};
} // namespace Engine
