/*
 * Carries an unlock box from placement to opening: Initialize takes a view from the pool, the
 * first tap runs the stored action, and a task then plays the opening and returns the view. Inject
 * has to come before Initialize, which spawns from the pool.
 */
#include "Core/Level/Box.h"

#include "Common/Vibrator.h"
#include "Engine/Container.h"
#include "Engine/TaskOwner.h"

namespace Core::Level
{
namespace
{
// Opens the view and hands it back to its pool; it needs nothing of the box.
Engine::Task<> OpenAndReturn(BoxView& view, BoxView::Pool& pool)
{
    co_await view.Open();
    pool.Despawn(view);
}
} // namespace

Engine::Event<BoxView&>& Box::Created()
{
    static Engine::Event<BoxView&> event;
    return event;
}

Engine::Event<>& Box::Clicked()
{
    static Engine::Event<> event;
    return event;
}

void Box::Inject(Engine::Container& container)
{
    _pool = &container.Resolve<BoxView::Pool>();
    _vibrator = container.TryResolve<Common::Vibrator>();
    _tasks = &container.Resolve<Engine::TaskOwner>();
}

void Box::Initialize(std::function<void()> onClick)
{
    _view = &_pool->Spawn(_position);
    _onClick = std::move(onClick);
    _click = _view->Clicked.SubscribeScoped([this] { OnClick(); });
    // Raised after subscribing, so listeners receive a view whose taps are already handled.
    Created().Raise(*_view);
}

void Box::OnClick()
{
    // Dropped first, so another tap during the opening cannot run the action twice.
    _click.Reset();
    _opened = true;
    if (_onClick)
        _onClick();
    if (_vibrator != nullptr)
        _vibrator->Vibrate();
    Clicked().Raise();
    _tasks->Start(OpenAndReturn(*_view, *_pool));
}
} // namespace Core::Level
