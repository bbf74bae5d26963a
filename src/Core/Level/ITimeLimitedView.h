#pragma once

namespace Engine
{
class Transform;
}

namespace Core::Level
{
// The countdown over a figure that stays on the floor for a limited time, as the figure's view
// drives it; the screens implement it.
class ITimeLimitedView
{
public:
    virtual ~ITimeLimitedView() = default;
    // Starts counting down from time seconds of game time, over target (null: where it stands).
    virtual void Show(float time, const Engine::Transform* target) = 0;
    // Ends any countdown at once: the figure has gone before its time was up.
    virtual void Hide() = 0;
};
} // namespace Core::Level
