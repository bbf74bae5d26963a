#pragma once

#include "Core/Level/ILootBoxesGiftPopup.h"
#include "Engine/Event.h"
#include "UI/BaseRewardedAdPopup.h"

namespace Engine
{
class ComponentRegistry;
class Container;
} // namespace Engine

namespace UI
{
class PopupsManager;

// The loot-box gift's offer: one loot box for a rewarded advertisement ("loot-boxes-boost").
class LootBoxesGiftPopup final : public BaseRewardedAdPopup, public Core::Level::ILootBoxesGiftPopup
{
public:
    // Scene files: "rewardedAdButton" and the popup's "close".
    static void Register(Engine::ComponentRegistry& registry);

    // Takes the popup registry that opens it.
    void Inject(Engine::Container& container);
    void SetPopupsManager(PopupsManager* popupsManager) { _popupsManager = popupsManager; }

    void Initialize() override { BaseRewardedAdPopup::Initialize(); }
    Engine::Event<>& RewardedEvent() override { return Rewarded; }
    Engine::Event<>& ClosedEvent() override { return Closed; }
    void Open() override;
    bool IsOpen() const override;

private:
    PopupsManager* _popupsManager = nullptr;
};
} // namespace UI
