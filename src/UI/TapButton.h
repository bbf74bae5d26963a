#pragma once

#include "Engine/Color.h"
#include "Engine/UI/Button.h"
#include "Engine/Vector2.h"

#include <string>

namespace Engine
{
class ComponentParams;
class ComponentRegistry;
class Image;
class RectTransform;
} // namespace Engine

namespace UI
{
// A button with a pressed face: while pressed its face picture changes and its content sinks a
// little; while disabled its face shows its disabled picture, or without one turns gray. It has no
// colour tint of its own unless a scene file asks for one.
class TapButton : public Engine::Button
{
public:
    // Scene files: "pressed", "normal" and "disabled" (sprite names; "disabled" optional) and the engine button's
    // "interactable"
    // and "transition" ("None", the default here, or "ColorTint").
    static void Register(Engine::ComponentRegistry& registry);

    TapButton();

    void SetFaces(std::string pressed, std::string normal);
    // The face picture: the target graphic, when it is a picture.
    Engine::Image* Face() const;
    // The button's first child, when that child is a screen rectangle.
    Engine::RectTransform* Content() const { return _content; }
    Engine::Color BaseColor() const { return _baseColor; }

    // Where the content sits while the button is pressed.
    static constexpr Engine::Vector2 PRESSED_POSITION{0.0f, -10.0f};

    // What TapButton and the buttons built on it read from a scene file.
    static void ReadFields(TapButton& button, Engine::ComponentParams& params);

protected:
    void Awake() override;
    void DoStateTransition(SelectionState state, bool instant) override;
    void InstantClearState() override;

private:
    std::string _pressed;
    std::string _normal;
    std::string _disabled;
    Engine::RectTransform* _content = nullptr;
    Engine::Color _baseColor;
    Engine::Color _grayColor;
};
} // namespace UI
