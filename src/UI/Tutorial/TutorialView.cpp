/*
 * Places a pointer over a screen button or a followed object and bobs the hand inside it.
 * PointerTo is a coroutine that shows the pointer, waits for a click and hides it again; Follow
 * and UnFollow begin and end the tracking of an object. Both ways share one pointer, and Update
 * chooses between them, with a followed object going before a button. The sibling order changes
 * too: last for a button, first for an object.
 */
#include "UI/Tutorial/TutorialView.h"

#include "Engine/Camera.h"
#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/FrameTime.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Wait.h"
#include "Utils/RectTransformExtension.h"

#include <cmath>
#include <numbers>

namespace UI
{
void TutorialView::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<TutorialView>("TutorialView",
                                    [](TutorialView& view, Engine::ComponentParams& params)
                                    {
                                        params.Reference("pointer", view._pointer);
                                        params.Reference("canvas", view._canvas);
                                        params.Reference("hand", view._hand);
                                        view._bobHeight = params.GetFloat("bobHeight", view._bobHeight, 0.0f, 500.0f);
                                        // The lower bound matters because Update divides by the
                                        // period.
                                        view._bobPeriod = params.GetFloat("bobPeriod", view._bobPeriod, 0.1f, 10.0f);
                                    });
}

void TutorialView::Awake()
{
    if (_cam == nullptr)
        _cam = Owner().GetScene().FindComponent<Engine::Camera>();
    ShowPointer(false);
}

void TutorialView::SetViews(Engine::RectTransform* pointer, Engine::RectTransform* canvas, Engine::RectTransform* hand)
{
    _pointer = pointer;
    _canvas = canvas;
    _hand = hand;
    ShowPointer(false);
}

bool TutorialView::IsPointerShown() const { return _pointer != nullptr && _pointer->Owner().ActiveInHierarchy(); }

// The raw pointer alone cannot tell that the object is gone; the weak handle taken in Follow
// expires with it.
Engine::Transform* TutorialView::FollowTarget() const { return _followAlive.expired() ? nullptr : _followTarget; }

void TutorialView::ShowPointer(bool shown)
{
    if (_pointer != nullptr)
        _pointer->Owner().SetActive(shown);
}

Engine::Task<> TutorialView::PointerTo(Engine::Button& target, Engine::Vector2 offset)
{
    // Placed before it is shown, so it does not flash at its last position.
    PlaceOver(target, offset);
    ShowPointer(true);
    // Only a click from now on counts.
    bool clicked = false;
    // The handler writes to a local of this coroutine. The subscription is declared after that
    // local, so it is destroyed first if the coroutine is dropped during the wait.
    Engine::Subscription click = target.OnClick.SubscribeScoped([&clicked] { clicked = true; });
    GetTransform().SetAsLastSibling();
    _pointedButton = &target;
    _pointedOffset = offset;
    co_await Engine::WaitUntil([&clicked] { return clicked; });
    click.Reset();
    // Another call may have stored its own button during the wait, and that one must stay.
    if (_pointedButton == &target)
        _pointedButton = nullptr;
    ShowPointer(false);
}

void TutorialView::Follow(Engine::Transform& target)
{
    GetTransform().SetAsFirstSibling();
    ShowPointer(true);
    _followTarget = &target;
    _followAlive = target.Owner().Lifetime();
}

void TutorialView::UnFollow()
{
    _followTarget = nullptr;
    _followAlive.reset();
    ShowPointer(false);
}

void TutorialView::PlaceOver(const Engine::Button& button, Engine::Vector2 offset)
{
    const auto* rect = button.Owner().GetComponent<Engine::RectTransform>();
    if (_pointer == nullptr || _canvas == nullptr || rect == nullptr)
        return;
    // From pixels to canvas units, over the canvas's own rectangle.
    const Engine::Rect canvas = _canvas->ScreenRect();
    // Guards the division below against a canvas without width.
    if (canvas.width <= 0.0f)
        return;
    // A canvas 1080 units wide that covers 540 pixels gives 2, so a centre 100 pixels from its
    // left edge lands at 200 units plus the offset. The same factor serves both axes.
    const float unitsPerPixel = _canvas->GetRect().width / canvas.width;
    const Engine::Vector2 center = rect->ScreenRect().Center();
    _pointer->SetAnchoredPosition(
        {(center.x - canvas.x) * unitsPerPixel + offset.x, (center.y - canvas.y) * unitsPerPixel + offset.y});
}

void TutorialView::Update(const Engine::FrameTime& frame)
{
    if (!IsPointerShown())
        return;
    // Once the followed object is gone, _followTarget is still set, so neither branch runs and the
    // pointer stays where it was until UnFollow.
    if (Engine::Transform* target = FollowTarget(); target != nullptr && _cam != nullptr && _canvas != nullptr)
        Utils::RectTransformExtension::Follow(*_pointer, *target, *_canvas, *_cam, FOLLOW_OFFSET);
    else if (_pointedButton != nullptr && _followTarget == nullptr)
        // The button may move with what it belongs to (the machine panel tracks its machine).
        PlaceOver(*_pointedButton, _pointedOffset);
    if (_hand != nullptr)
    {
        // The share of the current bob that has passed, from 0 up to 1: with a period of 0.8, a
        // time of 2 s is 2.5 periods and gives 0.5.
        const double phase = std::fmod(static_cast<double>(frame.UnscaledTime) / _bobPeriod, 1.0);
        // The cosine term runs from 0 to 2 and back, so the lift stays between 0 and the bob
        // height: with 24 it is 0 at phase 0, 12 at 0.25 and 24 at 0.5.
        const float lift = _bobHeight * 0.5f * (1.0f - static_cast<float>(std::cos(2.0 * std::numbers::pi * phase)));
        _hand->SetAnchoredPosition({_hand->AnchoredPosition().x, lift});
    }
}
} // namespace UI
