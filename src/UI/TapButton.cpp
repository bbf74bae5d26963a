/*
 * Changes a button's picture, colour and content position with its selection state. Awake
 * remembers the face's colour and the first child's rectangle, and DoStateTransition relies on
 * both. SetFaces replaces two of the sprite names and has the state applied again. Work on the
 * picture goes through Face, which gives null when the target graphic is not an image.
 */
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
    // Runs on a constructed button, so a transition named in the scene file can replace the None
    // set by the constructor.
    Engine::UiComponents::ReadSelectable(button, params);
    button._pressed = params.Get<std::string>("pressed", {});
    button._normal = params.Get<std::string>("normal", {});
    button._disabled = params.Get<std::string>("disabled", {});
}

void TapButton::SetFaces(std::string pressed, std::string normal)
{
    _pressed = std::move(pressed);
    _normal = std::move(normal);
    // Applies the current state again, so the new sprites do not wait for the next press or
    // release.
    EvaluateAndTransitionToSelectionState(true);
}

Engine::Image* TapButton::Face() const { return dynamic_cast<Engine::Image*>(TargetGraphic()); }

void TapButton::Awake()
{
    Button::Awake();
    const auto& children = Owner().Children();
    // Without children, or when the first one has no rectangle, this is null and nothing sinks on
    // a press.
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
    const bool disabled = state == SelectionState::Disabled;
    if (Engine::Image* face = Face())
    {
        // A face of its own for the disabled state reads at a glance; a gray tint over a bright
        // face still looked like a button to press.
        if (disabled && !_disabled.empty())
        {
            face->SetSprite(_disabled);
            face->SetColor(_baseColor);
        }
        else
        {
            // A disabled button without a picture of its own gets the normal sprite, in gray.
            face->SetSprite(pressed ? _pressed : _normal);
            face->SetColor(disabled ? _grayColor : _baseColor);
        }
    }
    // Every state but pressed puts the content at (0, 0), so its resting place must be its anchor.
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
