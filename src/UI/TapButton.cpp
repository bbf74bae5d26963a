#include "UI/TapButton.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiComponents.h"

namespace UI
{
TapButton::TapButton() : _grayColor(Engine::Color::ParseHtml("#CDCBCD").value())
{
    // The faces are the look; a tint on top would dim a disabled face twice.
    SetTransition(Transition::None);
}

void TapButton::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<TapButton>("TapButton", [](TapButton& button, Engine::ComponentParams& params)
                                 { ReadFields(button, params); });
}

void TapButton::ReadFields(TapButton& button, Engine::ComponentParams& params)
{
    Engine::UiComponents::ReadSelectable(button, params);
    button._pressed = params.Get<std::string>("pressed", {});
    button._normal = params.Get<std::string>("normal", {});
}

void TapButton::SetFaces(std::string pressed, std::string normal)
{
    _pressed = std::move(pressed);
    _normal = std::move(normal);
    EvaluateAndTransitionToSelectionState(true);
}

Engine::Image* TapButton::Face() const { return dynamic_cast<Engine::Image*>(TargetGraphic()); }

void TapButton::Awake()
{
    Button::Awake();
    const auto& children = Owner().Children();
    _content = children.empty() ? nullptr : children.front()->GetComponent<Engine::RectTransform>();
    if (const Engine::Image* face = Face())
        _baseColor = face->GetColor();
}

void TapButton::DoStateTransition(SelectionState state, bool instant)
{
    Button::DoStateTransition(state, instant);
    if (!Owner().ActiveInHierarchy())
        return;
    const bool pressed = state == SelectionState::Pressed;
    if (Engine::Image* face = Face())
    {
        face->SetSprite(pressed ? _pressed : _normal);
        face->SetColor(state == SelectionState::Disabled ? _grayColor : _baseColor);
    }
    if (_content != nullptr)
        _content->SetAnchoredPosition(pressed ? PRESSED_POSITION : Engine::Vector2{});
}

void TapButton::InstantClearState()
{
    Button::InstantClearState();
    if (Engine::Image* face = Face())
        face->SetSprite(_normal);
}
} // namespace UI
