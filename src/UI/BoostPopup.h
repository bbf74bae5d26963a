#pragma once

#include "Core/Level/IBoostPopup.h"
#include "Engine/ComponentRegistry.h"
#include "UI/BaseRewardedAdPopup.h"

#include <string>

namespace Engine
{
class Container;
}

namespace UI
{
class PopupsManager;

// What the three boost offers share: a rewarded-ad popup that tells its boost manager when it paid out and opens
// through the level's popup registry.
class BoostPopup : public BaseRewardedAdPopup, public Core::Level::IBoostPopup
{
public:
    // Takes the popup registry that opens it.
    void Inject(Engine::Container& container);
    void SetPopupsManager(PopupsManager* popupsManager) { _popupsManager = popupsManager; }

    Core::Level::BoostKind Kind() const override { return _kind; }
    Engine::Event<>& RewardedEvent() override { return Rewarded; }
    Engine::Event<>& ClosedEvent() override { return Closed; }
    void Initialize() override { BaseRewardedAdPopup::Initialize(); }
    void Open() override;
    bool IsOpen() const override;

protected:
    // Scene files: the popup's "close" and "rewardedAdButton".
    template <typename T> static void RegisterKind(Engine::ComponentRegistry& registry, std::string name)
    {
        registry.Register<T>(std::move(name),
                             [](T& popup, Engine::ComponentParams& params) { ReadFields(popup, params); });
    }

    explicit BoostPopup(Core::Level::BoostKind kind) : _kind(kind) {}

private:
    Core::Level::BoostKind _kind;
    PopupsManager* _popupsManager = nullptr;
};
} // namespace UI
