#pragma once

#include "Engine/CurrentInstance.h"
#include "Engine/UI/RaycastResult.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Vector2.h"

#include <memory>
#include <vector>

namespace Engine
{
class Canvas;
class GameObject;
class Input;
class ScrollRect;
class Selectable;

// Finds the screen elements under a point and turns the frame's fingers and mouse into pointer
// calls on selectables: a press goes to the first selectable at or above the top-most element
// under the pointer, a release over that same selectable clicks it, and a mouse highlights what
// it hovers. A pointer that goes down on a scrolling list (or anything in one) and moves
// DRAG_THRESHOLD pixels drags the list instead: the press is taken from its button without a
// click. The wheel turns the list under the mouse. Run Update once per frame after
// Input::BeginFrame; the input must outlive it.
class EventSystem : public CurrentInstance<EventSystem>
{
public:
    // The mouse's pointer id; fingers use their finger ids.
    static constexpr int MOUSE_POINTER_ID = -1;
    // Screen pixels a pointer moves before a press on a list becomes a drag of it.
    static constexpr float DRAG_THRESHOLD = 10.0f;

    explicit EventSystem(Input& input);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem();

    // Every active raycast-target graphic of every active root canvas whose rectangle holds the
    // point and that no fade group above keeps from ray casts, top-most first: the higher canvas
    // sort order first, then (same canvas) what is drawn later. Replaces the contents of results;
    // reuse one vector and nothing is allocated once it has grown.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    bool IsOverAnyElement(Vector2 screenPoint) const;

    // Whether the pointer was over a screen element when this frame was dispatched; false for a
    // pointer that is not down (a finger) or not present (the mouse).
    bool IsPointerOverGameObject(int pointerId = MOUSE_POINTER_ID) const;

    void Update();

    // Selection is only set on purpose (pointer presses do not select: a touch game keeps no focus).
    Selectable* CurrentSelected() const;
    void SetSelected(Selectable* selectable);

private:
    struct Pointer
    {
        int Id = 0;
        std::weak_ptr<Selectable> Hovered;
        std::weak_ptr<Selectable> Pressed;
        bool OverElement = false;
        bool Seen = false;
        // The list a press went down on, where it went down and where the drag last was.
        std::weak_ptr<ScrollRect> Scroll;
        Vector2 PressAt;
        Vector2 Last;
        bool Dragging = false;
    };

    Pointer& PointerFor(int id);
    const Pointer* FindPointer(int id) const;
    // The selectable that would take a press at the point, and whether anything was hit at all.
    Selectable* HandlerAt(Vector2 screenPoint, bool& overElement);
    void MoveTo(Pointer& pointer, Selectable* handler);
    void Press(Pointer& pointer, Selectable* handler);
    void Release(Pointer& pointer, Selectable* handler, bool click);
    // The list under the top-most element of the last HandlerAt.
    std::weak_ptr<ScrollRect> ScrollUnderHits() const;
    void BeginTracking(Pointer& pointer, Vector2 at, std::weak_ptr<ScrollRect> under);
    void Track(Pointer& pointer, Vector2 at);
    static void EndTracking(Pointer& pointer);
    void CollectHits(const GameObject& object, const RectTransform::Layout& parent, Canvas& canvas, bool allowed,
                     Vector2 point, int& depth, std::vector<RaycastResult>& results) const;

    Input& _input;
    std::vector<Pointer> _pointers;
    std::weak_ptr<Selectable> _selected;
    std::vector<RaycastResult> _hits;
    mutable std::vector<RaycastResult> _queryHits;
    mutable std::vector<Canvas*> _canvases;
};
} // namespace Engine
