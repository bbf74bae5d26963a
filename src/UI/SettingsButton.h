#pragma once

#include "UI/HUDButton.h"
#include "UI/SettingsPopup.h"

namespace Engine
{
class ComponentRegistry;
} // namespace Engine

namespace UI
{
// Opens the settings.
class SettingsButton : public HUDButton<SettingsPopup>
{
public:
    // Scene files: "popupsManager".
    static void Register(Engine::ComponentRegistry& registry);
};
} // namespace UI
