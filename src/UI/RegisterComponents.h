#pragma once

namespace Engine
{
class ComponentRegistry;
} // namespace Engine

namespace UI
{
// Adds every screen component of the game that scene files may name: the popups manager and the
// popups, the main-screen buttons, the button kinds and the click sound, the money panel, the safe
// area, the loading screen, the machine panel, the floating labels and the user interface's
// installer. The popups and the heads-up parts also record how the installer binds them, in the
// order the installer binds them. The engine's own screen elements come from Engine::UiComponents.
void RegisterComponents(Engine::ComponentRegistry& registry);
} // namespace UI
