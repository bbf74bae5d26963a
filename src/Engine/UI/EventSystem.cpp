/*
 * Turns the frame's touches and mouse state into enter, exit, down, up, click, drag and scroll
 * calls. For each pointer, Update ray casts into _hits, takes the selectable and the scroll list
 * from the front hit, moves the hover and then runs the press, drag or release; pointers not seen
 * in the frame are let go and erased at the end. These calls run game code that may destroy
 * objects, so the pointers and the selection hold their targets as weak references. Raycast and
 * the selection can also be used apart from Update.
 */
#include "Engine/UI/EventSystem.h"

#include "Engine/GameObject.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Selectable.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine
{
namespace
{
// Never hold the locked pointer across a call into the game: the selectable may die in it, and a
// held lock would keep its reference from expiring.
Selectable* Alive(const std::weak_ptr<Selectable>& reference) { return reference.lock().get(); }

std::weak_ptr<Selectable> ReferenceTo(Selectable* selectable)
{
    return selectable != nullptr ? selectable->WeakReference() : std::weak_ptr<Selectable>{};
}
} // namespace

EventSystem::EventSystem(Input& input) : _input(input) {}

EventSystem::~EventSystem() { ForgetIfCurrent(this); }

void EventSystem::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const
{
    results.clear();
    Canvas::GetActiveCanvases(_canvases);
    for (Canvas* canvas : _canvases)
    {
        const GameObject& root = canvas->Owner();
        const RectTransform* rootRect = root.GetComponent<RectTransform>();
        const RectTransform::Layout layout =
            canvas->RootLayout(rootRect != nullptr ? rootRect->Pivot() : Vector2{0.5f, 0.5f});
        // A root canvas can still have a parent object, and groups up there count too, so the walk
        // starts with their answer.
        const bool allowed = root.Parent() == nullptr || CanvasGroup::AllowsRaycasts(*root.Parent());
        int depth = 0;
        CollectHits(root, layout, *canvas, allowed, screenPoint, depth, results);
    }
    // Canvases were visited bottom first and each one in drawing order: the last hit is on top.
    std::reverse(results.begin(), results.end());
}

void EventSystem::CollectHits(const GameObject& object, const RectTransform::Layout& layout, Canvas& canvas,
                              bool allowed, Vector2 point, int& depth, std::vector<RaycastResult>& results) const
{
    bool ownAllowed = true;
    bool ignoresParents = false;
    for (const auto& c : object.Components())
    {
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
        {
            ownAllowed = ownAllowed && group->BlocksRaycasts();
            ignoresParents = ignoresParents || group->IgnoreParentGroups();
        }
    }
    // A group that ignores its parents drops the answer from above: if that was false and the own
    // groups block ray casts, allowed becomes true again, for the children as well.
    allowed = ignoresParents ? ownAllowed : allowed && ownAllowed;

    // Counted before the children and whether or not the object is hit: the root gets 0, its first
    // child 1, that child's child 2 and the next sibling 3, which is the drawing order.
    const int ownDepth = depth++;
    if (allowed && layout.ScreenRect().Contains(point))
    {
        for (const auto& c : object.Components())
        {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            if (graphic != nullptr && graphic->Enabled() && graphic->RaycastTarget())
                results.push_back({&graphic->Owner(), graphic, &canvas, canvas.SortOrder(), ownDepth});
        }
    }
    // A mask clips what is below it: outside its rectangle nothing of it can be touched.
    if (const auto* mask = object.GetComponent<RectMask2D>();
        mask != nullptr && mask->Enabled() && !layout.ScreenRect().Contains(point))
        return;
    // Objects without a rectangle have no place on the canvas, and neither have their children.
    for (const auto& child : object.Children())
    {
        // Testing only the child's own flag is enough, since the walk never descends through an
        // inactive child.
        if (!child->ActiveSelf())
            continue;
        if (const RectTransform* rect = child->GetComponent<RectTransform>())
            CollectHits(*child, rect->ComputeLayout(layout), canvas, allowed, point, depth, results);
    }
}

bool EventSystem::IsOverAnyElement(Vector2 screenPoint) const
{
    // A separate buffer keeps _hits, which ScrollUnderHits reads, untouched by queries.
    Raycast(screenPoint, _queryHits);
    return !_queryHits.empty();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    const Pointer* pointer = FindPointer(pointerId);
    return pointer != nullptr && pointer->OverElement;
}

EventSystem::Pointer& EventSystem::PointerFor(int id)
{
    for (Pointer& p : _pointers)
        if (p.Id == id)
            return p;
    // Growing the vector can move its elements, so a returned reference holds only until the next
    // PointerFor call.
    _pointers.push_back({});
    _pointers.back().Id = id;
    return _pointers.back();
}

const EventSystem::Pointer* EventSystem::FindPointer(int id) const
{
    for (const Pointer& p : _pointers)
        if (p.Id == id)
            return &p;
    return nullptr;
}

Selectable* EventSystem::HandlerAt(Vector2 screenPoint, bool& overElement)
{
    Raycast(screenPoint, _hits);
    overElement = !_hits.empty();
    // Only the front hit counts: a picture with no selectable on it or above it hides a button
    // behind it, giving null while overElement is true.
    return overElement ? _hits.front().Object->GetComponentInParent<Selectable>() : nullptr;
}

void EventSystem::MoveTo(Pointer& pointer, Selectable* handler)
{
    Selectable* current = Alive(pointer.Hovered);
    if (current == handler)
        return;
    pointer.Hovered = ReferenceTo(handler);
    // The exit call may destroy the selectable about to be entered, so it is held weakly and
    // looked up again afterwards.
    const std::weak_ptr<Selectable> entering = pointer.Hovered;
    if (current != nullptr)
        current->OnPointerExit();
    if (Selectable* next = Alive(entering))
        next->OnPointerEnter();
}

void EventSystem::Press(Pointer& pointer, Selectable* handler)
{
    // Still holding a press means a release came in between (two clicks inside one frame).
    if (Alive(pointer.Pressed) != nullptr)
        Release(pointer, handler, true);
    // Pressing anything but the selected element, empty space included, clears the selection; the
    // pressed one is not selected instead.
    if (Alive(_selected) != handler)
        SetSelected(nullptr);
    pointer.Pressed = ReferenceTo(handler);
    if (Selectable* pressed = Alive(pointer.Pressed))
        pressed->OnPointerDown();
}

void EventSystem::Release(Pointer& pointer, Selectable* handler, bool click)
{
    const std::weak_ptr<Selectable> released = pointer.Pressed;
    // Cleared before the calls below, so a press is let go only once and a later Release for it
    // does nothing.
    pointer.Pressed.reset();
    Selectable* pressed = Alive(released);
    if (pressed == nullptr)
        return;
    const bool overSame = pressed == handler;
    pressed->OnPointerUp();
    if (!click || !overSame)
        return;
    if (Selectable* again = Alive(released))
        again->OnPointerClick();
}

std::weak_ptr<ScrollRect> EventSystem::ScrollUnderHits() const
{
    // Reads the hits of the latest HandlerAt, whose object pointers are raw, so it must run before
    // any selectable is called.
    ScrollRect* scroll = _hits.empty() ? nullptr : _hits.front().Object->GetComponentInParent<ScrollRect>();
    return scroll != nullptr ? scroll->WeakReference() : std::weak_ptr<ScrollRect>{};
}

void EventSystem::BeginTracking(Pointer& pointer, Vector2 at, std::weak_ptr<ScrollRect> under)
{
    pointer.Scroll = std::move(under);
    pointer.PressAt = at;
    pointer.Last = at;
    pointer.Dragging = false;
}

void EventSystem::Track(Pointer& pointer, Vector2 at)
{
    if (pointer.Scroll.expired())
        return;
    if (!pointer.Dragging)
    {
        // Last stays at the press point until the threshold is crossed, so the first drag carries
        // the whole way: down at y 100, a move to 106 does nothing, then 112 calls OnDrag(12).
        // Sideways movement counts towards the distance but is not passed on.
        if (std::hypot(at.x - pointer.PressAt.x, at.y - pointer.PressAt.y) < DRAG_THRESHOLD)
            return;
        // From here on it is the list's drag; the button under it lets go without a click.
        pointer.Dragging = true;
        Release(pointer, nullptr, false);
    }
    if (ScrollRect* scroll = pointer.Scroll.lock().get())
        scroll->OnDrag(at.y - pointer.Last.y);
    pointer.Last = at;
}

void EventSystem::EndTracking(Pointer& pointer)
{
    pointer.Scroll.reset();
    pointer.Dragging = false;
}

void EventSystem::Update()
{
    for (Pointer& p : _pointers)
        p.Seen = false;

    const std::vector<TouchPoint>& touches = _input.Touches();
    for (std::size_t i = 0; i < touches.size(); ++i)
    {
        // Copied, and looped by index, so no reference to an element or iterator is held across
        // the calls into selectables.
        const TouchPoint touch = touches[i];
        Pointer& pointer = PointerFor(touch.FingerId);
        pointer.Seen = true;
        bool over = false;
        Selectable* handler = HandlerAt(touch.Position, over);
        const std::weak_ptr<ScrollRect> under = ScrollUnderHits();
        pointer.OverElement = over;
        MoveTo(pointer, handler);
        switch (touch.Phase)
        {
        case TouchPhase::Began:
            BeginTracking(pointer, touch.Position, under);
            // Uses the stored hover instead of handler, which the calls in MoveTo may have
            // destroyed.
            Press(pointer, Alive(pointer.Hovered));
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Track(pointer, touch.Position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // A drag that crosses the threshold as the finger lifts is still a drag, never a tap.
            Track(pointer, touch.Position);
            // A lifted finger stops hovering too.
            Release(pointer, Alive(pointer.Hovered), touch.Phase == TouchPhase::Ended);
            // The entry stays until the next Update without this finger, so
            // IsPointerOverGameObject still answers in the frame it lifts.
            MoveTo(pointer, nullptr);
            EndTracking(pointer);
            break;
        }
    }

    if (_input.MousePresent())
    {
        Pointer& mouse = PointerFor(MOUSE_POINTER_ID);
        mouse.Seen = true;
        bool over = false;
        Selectable* handler = HandlerAt(_input.MousePosition(), over);
        const std::weak_ptr<ScrollRect> under = ScrollUnderHits();
        mouse.OverElement = over;
        if (const float notches = _input.MouseScrollDelta().y; notches != 0.0f)
            if (ScrollRect* scroll = under.lock().get())
                scroll->OnScroll(notches);
        MoveTo(mouse, handler);
        const bool pressed = _input.GetMouseButtonDown(MouseButton::Left);
        const bool released = _input.GetMouseButtonUp(MouseButton::Left);
        const bool held = _input.GetMouseButton(MouseButton::Left);
        const Vector2 at = _input.MousePosition();
        // Runs before the release below, so a move that crosses the threshold takes the press away
        // first and no click follows.
        if (held || released)
            Track(mouse, at);
        // Both edges in one frame: the order follows whether the button ended the frame held.
        if (released && (!pressed || held))
        {
            Release(mouse, Alive(mouse.Hovered), true);
            EndTracking(mouse);
        }
        if (pressed)
        {
            BeginTracking(mouse, at, under);
            Press(mouse, Alive(mouse.Hovered));
        }
        // Pressed and released within the frame, ending with the button up: the press above comes
        // first, so this release over the same selectable clicks it.
        if (released && pressed && !held)
        {
            Release(mouse, Alive(mouse.Hovered), true);
            EndTracking(mouse);
        }
    }

    // Fingers that are gone (their Ended frame is over) leave nothing pressed or hovered behind.
    for (std::size_t i = 0; i < _pointers.size();)
    {
        if (_pointers[i].Seen)
        {
            ++i;
            continue;
        }
        // A pointer that vanished while down gets up and exit calls but no click; after a normal
        // end both calls find nothing left to do.
        Release(_pointers[i], nullptr, false);
        MoveTo(_pointers[i], nullptr);
        _pointers.erase(_pointers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

Selectable* EventSystem::CurrentSelected() const { return Alive(_selected); }

void EventSystem::SetSelected(Selectable* selectable)
{
    Selectable* previous = Alive(_selected);
    if (previous == selectable)
        return;
    // Stored before the calls, so CurrentSelected already gives the new selection inside
    // OnDeselect.
    _selected = ReferenceTo(selectable);
    const std::weak_ptr<Selectable> next = _selected;
    if (previous != nullptr)
        previous->OnDeselect();
    if (Selectable* now = Alive(next))
        now->OnSelect();
}
} // namespace Engine
