#pragma once

#include "Core/Level/ITipsLeaver.h"
#include "Core/Level/TipsView.h"
#include "Engine/Event.h"

#include <map>

namespace Common
{
class Vibrator;
} // namespace Common

namespace Data
{
class Currency;
} // namespace Data

namespace Engine
{
class Container;
class Random;
class Transform;
} // namespace Engine

namespace Core::Level
{
class ITipsPermission;
class MachinesManager;

// Tips piles on the seats: a leaving customer may add to its seat's pile, and a tap collects it.
class TipsManager final : public ITipsLeaver
{
public:
    static constexpr float TIPS_CHANCE = 0.1f;
    // Of the shop's total income per pet.
    static constexpr float TIPS_FACTOR = 0.15f;

    void Inject(Engine::Container& container);

    void TryLeaveTips(Engine::Transform& tipsPoint) override;

    bool ForceTipsFromTutorial = false;
    // Raised with the new pile's transform; not when a pile grows.
    Engine::Event<Engine::Transform&> TipsLeft;
    Engine::Event<> TipsClicked;

    TipsView* PileAt(const Engine::Transform& tipsPoint) const;

private:
    struct Pile
    {
        TipsView* View = nullptr;
        Engine::Subscription Click;
    };

    void Collect(TipsView& pile);
    bool Allowed() const;

    std::map<const Engine::Transform*, Pile> _piles;
    TipsView::Pool* _pool = nullptr;
    Data::Currency* _currency = nullptr;
    MachinesManager* _machines = nullptr;
    Common::Vibrator* _vibrator = nullptr;
    ITipsPermission* _permission = nullptr;
    Engine::Random* _random = nullptr;
};
} // namespace Core::Level
