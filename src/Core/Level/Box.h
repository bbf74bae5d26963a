#pragma once

#include "Core/Level/BoxView.h"
#include "Engine/Event.h"
#include "Engine/Factory.h"
#include "Engine/Vector3.h"

#include <functional>

namespace Common
{
class Vibrator;
} // namespace Common

namespace Engine
{
class Container;
class TaskOwner;
} // namespace Engine

namespace Core::Level
{
// An unlock box on the floor: the purchase it holds happens when it is first tapped.
class Box
{
public:
    using Factory = Engine::Factory<Box, Engine::Vector3>;

    // Shared by every box of every level: subscribers remove themselves.
    static Engine::Event<BoxView&>& Created();
    static Engine::Event<>& Clicked();

    explicit Box(Engine::Vector3 position) : _position(position) {}
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    void Inject(Engine::Container& container);
    // Places the box; the action runs on its first tap.
    void Initialize(std::function<void()> onClick);

    bool IsOpened() const { return _opened; }
    BoxView* View() const { return _view; }

private:
    void OnClick();

    Engine::Vector3 _position;
    std::function<void()> _onClick;
    BoxView* _view = nullptr;
    Engine::Subscription _click;
    bool _opened = false;
    BoxView::Pool* _pool = nullptr;
    Common::Vibrator* _vibrator = nullptr;
    Engine::TaskOwner* _tasks = nullptr;
};
} // namespace Core::Level
