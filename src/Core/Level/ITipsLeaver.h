#pragma once

namespace Engine
{
class Transform;
} // namespace Engine

namespace Core::Level
{
// Where a leaving customer may drop tips on its seat.
class ITipsLeaver
{
public:
    virtual ~ITipsLeaver() = default;
    virtual void TryLeaveTips(Engine::Transform& tipsPoint) = 0;
};
} // namespace Core::Level
