#pragma once

#include "Engine/Factory.h"

namespace Engine
{
class Transform;
} // namespace Engine

namespace Core::Level
{
class SeatView;

// One seat of the floor: whether customers may use it and whether one holds it.
class Seat
{
public:
    using Factory = Engine::Factory<Seat, SeatView&>;

    explicit Seat(SeatView& view);

    bool IsUnlocked() const { return _isUnlocked; }
    bool IsFree() const { return _isFree; }
    SeatView& View() const { return *_view; }

    Engine::Transform& CustomerPoint() const;
    Engine::Transform& OrderPoint() const;
    Engine::Transform& TipsPoint() const;

    void Take() { _isFree = false; }
    void Free() { _isFree = true; }
    // Customers may use it from now on, and it looks open.
    void Unlock();

private:
    SeatView* _view;
    bool _isUnlocked;
    bool _isFree = true;
};
} // namespace Core::Level
