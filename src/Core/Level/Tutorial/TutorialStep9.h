#pragma once

#include "Core/Level/Tutorial/ITutorialStep.h"
#include "Data/EquipType.h"
#include "Engine/Vector2.h"

namespace Engine
{
class Button;
class Container;
} // namespace Engine

namespace Core::Level
{
class EquipManager;
class IEquipButton;
class IEquipInfoScreen;
class IEquipScreen;
} // namespace Core::Level

namespace Core::Level::Tutorial
{
class ITutorialView;

// Equipment: open it, wear the first hat, switch to the hand items and wear the first one. The
// tutorial ends here.
class TutorialStep9 final : public ITutorialStep
{
public:
    static constexpr Engine::Vector2 BUTTON_OFFSET{60.0f, 0.0f};
    static constexpr Engine::Vector2 CARD_OFFSET{0.0f, 50.0f};

    void Inject(Engine::Container& container);

    bool CanStart() override;
    Engine::Task<> ShowTutorial() override;
    void PrepareUI() override {}

private:
    // Whether the first owned item of the slot (the first card of its list) is worn already.
    bool FirstIsWorn(Data::EquipType type) const;
    Engine::Task<> Wear(Engine::Button& card);

    IEquipButton* _button = nullptr;
    EquipManager* _equip = nullptr;
    ITutorialView* _view = nullptr;
    IEquipScreen* _popup = nullptr;
    IEquipInfoScreen* _infoPopup = nullptr;
};
} // namespace Core::Level::Tutorial
