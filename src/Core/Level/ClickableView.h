#pragma once

#include "Core/Level/IClickableView.h"
#include "Engine/Component.h"
#include "Engine/Event.h"

namespace Core::Level
{
// Base of the tappable floor objects: a click raises Clicked.
class ClickableView : public Engine::Component, public IClickableView
{
public:
    Engine::Event<> Clicked;

    void Click() override { Clicked.Raise(); }
};
} // namespace Core::Level
