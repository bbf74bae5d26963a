#pragma once

#include "Core/Level/TimedFigureView.h"

namespace Engine
{
class ComponentRegistry;
}

namespace Core::Level
{
// The investor on the floor: a figure with a bag of money that offers it when tapped.
class InvestorView final : public TimedFigureView
{
public:
    // Scene files: "body" (object), "smoke" (particle effect), "timer" (optional, a countdown on the
    // level's screen).
    static void Register(Engine::ComponentRegistry& registry);
};
} // namespace Core::Level
