#include "Core/Level/Seat.h"

#include "Core/Level/SeatView.h"

namespace Core::Level
{
Seat::Seat(SeatView& view) : _view(&view), _isUnlocked(view.IsUnlockedByDefault()) {}

Engine::Transform& Seat::CustomerPoint() const { return _view->CustomerPoint(); }
Engine::Transform& Seat::OrderPoint() const { return _view->OrderPoint(); }
Engine::Transform& Seat::TipsPoint() const { return _view->TipsPoint(); }
} // namespace Core::Level
