#pragma once

#include "Core/Level/IStartBonus.h"
#include "Data/BigDecimal.h"

namespace Data
{
class Currency;
}

namespace Engine
{
class Container;
}

namespace Common
{
class AnalyticManager;
}

namespace Core::Level
{
class LoadLevelManager;

// The opening of a level that starts without progress: the start money, and the level start reported to analytics.
class OpenLevelManager final : public IStartBonus
{
public:
    explicit OpenLevelManager(Data::BigDecimal startMoney) : _startMoney(std::move(startMoney)) {}

    // The wallet; the level loader and analytics when the project has them.
    void Inject(Engine::Container& container);
    void GrantStartBonus() override;

    const Data::BigDecimal& StartMoney() const { return _startMoney; }

private:
    Data::BigDecimal _startMoney;
    Data::Currency* _currency = nullptr;
    LoadLevelManager* _levels = nullptr;
    Common::AnalyticManager* _analytics = nullptr;
};
} // namespace Core::Level
