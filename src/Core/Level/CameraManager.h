#pragma once

#include "Engine/Behaviour.h"
#include "Engine/IInitializable.h"
#include "Engine/Task.h"
#include "Engine/Vector2.h"
#include "Engine/Vector3.h"

namespace Engine
{
class Camera;
class Clock;
class ComponentRegistry;
class Container;
class Input;
class Screen;
class TaskOwner;
} // namespace Engine

namespace Core::Level
{
class IPopupsState;

// The level's camera rig: zooms its world and interface cameras out until the floor's width fits
// the screen, then lets the player drag (or wheel) the view along the floor's depth, within borders,
// while no popup is open.
class CameraManager : public Engine::Behaviour, public Engine::IInitializable
{
public:
    static constexpr float START_SIZE = 5.0f;
    // Orthographic size added per second while the floor does not fit.
    static constexpr float ZOOM_SPEED = 15.0f;
    // One wheel notch scrolls as far as a finger moving this many pixels; wheel up is a finger
    // moving down, so the view goes on towards larger z as a list scrolls up.
    static constexpr float WHEEL_NOTCH_PIXELS = 60.0f;
    // A refit after the screen changed takes the start's steps of a 60 Hz frame, all at once.
    static constexpr float REFIT_STEP = 1.0f / 60.0f;
    static constexpr int MAX_REFIT_STEPS = 10000;

    // Scene files: "verticalBorders" [min, max] of the rig's world z, "horizontalBorders" (the
    // world x that must fit the screen at start), "speed" (screen pixels per world unit, above 0).
    // The first two children carrying a Camera are the world and the interface cameras.
    static void Register(Engine::ComponentRegistry& registry);

    Engine::Vector2 VerticalBorders() const { return _verticalBorders; }
    float HorizontalBorders() const { return _horizontalBorders; }
    float Speed() const { return _speed; }
    Engine::Camera& WorldCamera() const { return *_worldCamera; }
    Engine::Camera& InterfaceCamera() const { return *_interfaceCamera; }
    bool IsDragging() const { return _dragging; }

    // Takes the level's routine owner and clock, and the popups, input and screen if the level has them.
    void Inject(Engine::Container& container);
    // Starts fitting the floor's width to the screen.
    void Initialize() override;
    void Update(const Engine::FrameTime& frame) override;

    // Moves the rig there, with z kept within the vertical borders.
    void ApplyNewPosition(Engine::Vector3 position);

private:
    Engine::Task<> FitToWidth();
    void SetSize(float size);
    float BorderViewportX();
    Engine::Vector2 ScreenSize() const;
    void RefitOnResize();
    bool AnyPopupActive() const;
    void Drag();
    void Wheel();

    Engine::Vector2 _verticalBorders;
    float _horizontalBorders = 0.0f;
    float _speed = 1.0f;
    Engine::Camera* _worldCamera = nullptr;
    Engine::Camera* _interfaceCamera = nullptr;

    const IPopupsState* _popups = nullptr;
    Engine::TaskOwner* _tasks = nullptr;
    const Engine::Clock* _clock = nullptr;
    const Engine::Input* _input = nullptr;
    const Engine::Screen* _screen = nullptr;

    Engine::Vector2 _fittedScreen;
    // A refit ends the start's routine, which would otherwise go on from a stale size.
    int _fitGeneration = 0;
    bool _dragging = false;
    Engine::Vector3 _prevTouchPosition;
};
} // namespace Core::Level
