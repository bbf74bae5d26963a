#pragma once

#include "Engine/Event.h"

namespace Engine
{
class Transform;
} // namespace Engine

namespace Core::Level::Tutorial
{
// The investor's visits as the tutorial watches them: the figure while it stands in the shop, and
// the news that it left (its offer taken or its time over).
class IInvestorVisit
{
public:
    virtual ~IInvestorVisit() = default;
    // Null while the investor is away.
    virtual Engine::Transform* Figure() const = 0;
    virtual Engine::Event<>& Hided() = 0;
};
} // namespace Core::Level::Tutorial
