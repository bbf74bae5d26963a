/*
 * A seat's lock flag starts from its view's default, and the constructor and Unlock both push it
 * back to the view, so the look on the floor follows the flag.
 */
#include "Core/Level/Seat.h"

#include "Core/Level/SeatView.h"

namespace Core::Level
{
Seat::Seat(SeatView& view) : _view(&view), _isUnlocked(view.IsUnlockedByDefault()) { _view->ShowUnlocked(_isUnlocked); }

void Seat::Unlock()
{
    _isUnlocked = true;
    _view->ShowUnlocked(true);
}

Engine::Transform& Seat::CustomerPoint() const { return _view->CustomerPoint(); }
Engine::Transform& Seat::OrderPoint() const { return _view->OrderPoint(); }
Engine::Transform& Seat::TipsPoint() const { return _view->TipsPoint(); }
} // namespace Core::Level
