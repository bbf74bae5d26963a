#pragma once

namespace Engine
{
class ComponentParams;
class ComponentRegistry;
class Graphic;
class Selectable;

// The screen elements a scene file may name, and the readers that the game's own buttons and
// pictures share with them.
class UiComponents
{
public:
    // RectTransform, Canvas, CanvasGroup, Image (its kind is "imageType", since "type" names the
    // component), Text and Button. Each reads the keys named after its setters.
    static void Register(ComponentRegistry& registry);

    // "interactable" and "transition" ("None" or "ColorTint"; the selectable's own default when absent).
    static void ReadSelectable(Selectable& selectable, ComponentParams& params);
    // "color", "raycastTarget" and "enabled".
    static void ReadGraphic(Graphic& graphic, ComponentParams& params);
};
} // namespace Engine
