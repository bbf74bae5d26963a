/*
 * Fits two orthographic cameras to the floor's width and moves their rig along z by drag and mouse
 * wheel. At the start a task widens the view frame by frame; a later change of screen size ends
 * that task through the generation counter and fits again within one update. Drag and wheel both
 * finish in ApplyNewPosition, which keeps z inside the borders. The cameras are found when the rig
 * is built, before any fitting.
 */
#include "Core/Level/CameraManager.h"

#include "Core/Level/IPopupsState.h"
#include "Engine/Camera.h"
#include "Engine/Clock.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Screen.h"
#include "Engine/TaskOwner.h"
#include "Engine/Transform.h"
#include "Utils/Touch.h"

#include <string>
#include <vector>

namespace Core::Level
{
namespace
{
std::vector<Engine::Camera*> ChildCameras(const Engine::GameObject& rig)
{
    std::vector<Engine::Camera*> cameras;
    // Child order matters: the first camera found becomes the world camera and the second the
    // interface camera.
    for (const auto& child : rig.Children())
        if (auto* camera = child->GetComponent<Engine::Camera>())
            cameras.push_back(camera);
    return cameras;
}
} // namespace

void CameraManager::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<CameraManager>(
        "CameraManager",
        [](CameraManager& manager, Engine::ComponentParams& params)
        {
            manager._verticalBorders = params.Require<Engine::Vector2>("verticalBorders");
            // Written as a negated comparison so that NaN is refused too; testing x > y would let
            // it pass.
            if (!(manager._verticalBorders.x <= manager._verticalBorders.y))
                params.Fail("verticalBorders", "expected [min, max] with min <= max");
            manager._horizontalBorders = params.Require<float>("horizontalBorders");
            manager._speed = params.Require<float>("speed");
            // The speed divides the movement in Drag and Wheel, so zero must not get through; the
            // negation also catches NaN.
            if (!(manager._speed > 0.0f))
                params.Fail("speed", "expected screen pixels per world unit above 0");
            params.CheckAfterBuild(
                [&manager](Engine::GameObject& rig) -> std::string
                {
                    const std::vector<Engine::Camera*> cameras = ChildCameras(rig);
                    if (cameras.size() < 2)
                        return "the camera rig '" + rig.Name() +
                               "' needs two child objects with a Camera (the world camera, then the interface "
                               "camera); found " +
                               std::to_string(cameras.size());
                    manager._worldCamera = cameras[0];
                    manager._interfaceCamera = cameras[1];
                    return {};
                });
        });
}

void CameraManager::Inject(Engine::Container& container)
{
    _tasks = &container.Resolve<Engine::TaskOwner>();
    _clock = &container.Resolve<Engine::Clock>();
    // The screens installer may be missing (test shops); then no popup ever blocks the drag.
    _popups = container.TryResolve<IPopupsState>();
    _input = container.TryResolve<Engine::Input>();
    _screen = container.TryResolve<Engine::Screen>();
}

void CameraManager::Initialize()
{
    // Recorded before the first Update, so an unchanged screen does not trigger a refit that would
    // cut the opening zoom short.
    _fittedScreen = ScreenSize();
    _tasks->Start(FitToWidth());
}

Engine::Vector2 CameraManager::ScreenSize() const
{
    const Engine::Screen* screen = _screen != nullptr ? _screen : Engine::Screen::Current();
    return screen != nullptr ? screen->Size() : Engine::Vector2{};
}

void CameraManager::RefitOnResize()
{
    // A desktop window changes shape while the level runs (a resize, full screen): the floor's
    // width is fitted again at once, in the start's steps, so the view never animates through
    // every size of a dragged window edge.
    const Engine::Vector2 size = ScreenSize();
    // A screen without a real size is skipped and not recorded, so a window that comes back at its
    // former size needs no new fit.
    if (size == _fittedScreen || size.x <= 0.0f || size.y <= 0.0f)
        return;
    _fittedScreen = size;
    // A FitToWidth still waiting for its next frame sees the changed number and stops, instead of
    // adding to the size found here.
    ++_fitGeneration;
    // The loop can only widen the view, so it starts again from the smallest size; otherwise a
    // wider window would keep the old, larger one.
    SetSize(START_SIZE);
    float v = BorderViewportX();
    // The whole fit runs inside one update, so the step limit is what ends it if the border never
    // comes into view.
    for (int step = 0; (v < 0.0f || v > 1.0f) && step < MAX_REFIT_STEPS; ++step)
    {
        SetSize(_worldCamera->OrthographicSize() + ZOOM_SPEED * REFIT_STEP);
        v = BorderViewportX();
    }
}

void CameraManager::SetSize(float size)
{
    _worldCamera->SetOrthographicSize(size);
    _interfaceCamera->SetOrthographicSize(size);
}

float CameraManager::BorderViewportX()
{
    // The renderer sets the pixel size only when it draws, and this runs before the first picture.
    const Engine::Screen* screen = _screen != nullptr ? _screen : Engine::Screen::Current();
    if (screen != nullptr)
    {
        _worldCamera->SetPixelSize(screen->Width(), screen->Height());
        _interfaceCamera->SetPixelSize(screen->Width(), screen->Height());
    }
    // Viewport x runs from 0 to 1 across the screen: 1.25 means the border lies a quarter of a
    // screen width outside, and the callers go on widening.
    return _worldCamera->WorldToViewportPoint({_horizontalBorders, 0.0f, 0.0f}).x;
}

Engine::Task<> CameraManager::FitToWidth()
{
    const int generation = _fitGeneration;
    SetSize(START_SIZE);
    float v = BorderViewportX();
    while ((v < 0.0f || v > 1.0f) && generation == _fitGeneration)
    {
        // Scaled by the frame's duration, so the zoom takes about the same time at any frame rate.
        SetSize(_worldCamera->OrthographicSize() + ZOOM_SPEED * _clock->Frame().DeltaTime);
        v = BorderViewportX();
        // The loop condition is the first thing tested after this wait, so a refit made meanwhile
        // ends the task before it touches the size.
        co_await Engine::NextFrame();
    }
}

bool CameraManager::AnyPopupActive() const { return _popups != nullptr && _popups->AnyActive(); }

void CameraManager::Update(const Engine::FrameTime&)
{
    RefitOnResize();
    Drag();
    Wheel();
}

void CameraManager::Drag()
{
    // Over a screen element is only ever reported in the frame a touch begins, so a touch that
    // lands on a button never starts a drag.
    if (!Utils::Touch::HasInput() || AnyPopupActive() || Utils::Touch::IsHoverUI())
    {
        // A broken-off drag needs a new touch: a finger still down when a popup closes is not in
        // its Began phase and moves nothing.
        _dragging = false;
        return;
    }
    const Engine::Vector3 position = Utils::Touch::Position();
    if (_dragging)
    {
        Engine::Vector3 rig = GetTransform().Position();
        // Moving the finger down the screen raises z: from y 500 to 450 at a speed of 100 adds 0.5
        // world units.
        rig.z += (_prevTouchPosition.y - position.y) / _speed;
        ApplyNewPosition(rig);
    }
    else
    {
        if (Utils::Touch::Phase() != Engine::TouchPhase::Began)
            return;
        _dragging = true;
    }
    // Stored in the first frame as well, so the drag starts without a jump, and also while the rig
    // is held at a border, so turning back moves it at once.
    _prevTouchPosition = position;
}

void CameraManager::Wheel()
{
    const Engine::Input* input = _input != nullptr ? _input : Engine::Input::Current();
    if (input == nullptr || AnyPopupActive())
        return;
    const float notches = input->MouseScrollDelta().y;
    if (notches == 0.0f)
        return;
    Engine::Vector3 rig = GetTransform().Position();
    // A notch counts as a drag of WHEEL_NOTCH_PIXELS, hence the same division by the speed.
    rig.z += notches * WHEEL_NOTCH_PIXELS / _speed;
    ApplyNewPosition(rig);
}

void CameraManager::ApplyNewPosition(Engine::Vector3 position)
{
    // With borders of -2 and 5, a z of 6.3 becomes 5. Registration has made sure that the minimum
    // is not above the maximum, so the two tests cannot contradict each other.
    if (position.z < _verticalBorders.x)
        position.z = _verticalBorders.x;
    else if (position.z > _verticalBorders.y)
        position.z = _verticalBorders.y;
    GetTransform().SetPosition(position);
}
} // namespace Core::Level
