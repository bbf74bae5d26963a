#pragma once

#include "Common/IInstaller.h"
#include "Engine/Component.h"
#include "Engine/ComponentRegistry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class RectTransform;
class Template;
} // namespace Engine

namespace UI
{
class MachineUI;
class TutorialView;
class PopupsManager;

// The level's screens as the container sees them: the label pools, the machine panel, the popups
// with their registry, and every popup, heads-up button and money panel the screen holds.
class UserInterfaceInstaller : public Engine::Component, public Common::IInstaller
{
public:
    static constexpr std::size_t LABELS_POOL_SIZE = 5;
    // The binding groups the installer looks for (Engine::ComponentRegistry::RegisterBinding):
    // popups under the popups root, and the heads-up parts anywhere else on the screen.
    static constexpr const char* POPUPS = "popups";
    static constexpr const char* HUD = "hud";

    // Scene files: "unitsUIRoot", "cashierTemplate", "customerTemplate", "priceTemplate",
    // "machineUI" and "popupsManager", all required, and "tutorialView" (optional: a screen without
    // the pointer runs no tutorial). A screen with two parts of one class, or a popup outside the
    // popups root, is refused when the file is built.
    static void Register(Engine::ComponentRegistry& registry);

    void InstallBindings(Engine::Container& container) override;

private:
    struct Found
    {
        Engine::Component* Part;
        const Engine::ComponentRegistry::Binding* Binding;
    };

    // Collects the popups and the heads-up parts below the screen; a non-empty answer is the error.
    std::string FindParts(const Engine::ComponentRegistry& registry);
    void Collect(const Engine::ComponentRegistry& registry, Engine::GameObject& object, bool underPopups,
                 std::string& error);

    Engine::RectTransform* _unitsUIRoot = nullptr;
    const Engine::Template* _cashierTemplate = nullptr;
    const Engine::Template* _customerTemplate = nullptr;
    const Engine::Template* _priceTemplate = nullptr;
    MachineUI* _machineUI = nullptr;
    TutorialView* _tutorialView = nullptr;
    PopupsManager* _popupsManager = nullptr;
    // In binding order.
    std::vector<Found> _popups;
    std::vector<Found> _hudParts;
};
} // namespace UI
