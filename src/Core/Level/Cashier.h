#pragma once

#include "Data/IHasStat.h"
#include "Data/StatType.h"
#include "Data/Stats.h"
#include "Engine/Factory.h"
#include "Engine/Task.h"

#include <cstdint>

namespace Common
{
class AudioManager;
} // namespace Common

namespace Data
{
class Currency;
} // namespace Data

namespace Engine
{
class Container;
class Random;
class TaskOwner;
class Transform;
} // namespace Engine

namespace Core::Level
{
class CashierView;
class CustomersManager;
class ICashierLabel;
class MachinesManager;
template <typename Label> class ILabelPool;

// A worker of the shop: when idle it takes an order or fetches one pet of an order.
class Cashier final : public Data::IHasStat
{
public:
    using Factory = Engine::Factory<Cashier, CashierView&>;

    enum class State : std::int32_t
    {
        Sleeping = 0,
        Serving = 1,
        ExecutingOrder = 2,
    };

    static constexpr float START_SPEED = 5.0f;
    static constexpr double SERVE_DURATION = 1.0;

    explicit Cashier(CashierView& view) : _view(&view) {}
    Cashier(const Cashier&) = delete;
    Cashier& operator=(const Cashier&) = delete;

    void Inject(Engine::Container& container);
    void Initialize();
    // Picks work while asleep; the claims are made before the next cashier ticks.
    void Tick();

    State CurrentState() const { return _state; }
    void SetCurrentState(State state);
    // Draws against the stat's part above 1: a stat of 1.25 succeeds a quarter of the time.
    bool IsProceed(Data::StatType stat);
    void ActiveBoostFX(bool isActive);

    float Speed() const { return _stats.Get(Data::StatType::Speed) * START_SPEED; }
    CashierView& View() const { return *_view; }
    Engine::Transform& Hat() const;
    Engine::Transform& Hand() const;

    Data::Stats& Stats() override { return _stats; }
    const Data::Stats& Stats() const override { return _stats; }

private:
    Engine::Task<> Serve();
    Engine::Task<> ExecuteOrder();

    CashierView* _view;
    ICashierLabel* _label = nullptr;
    State _state = State::Sleeping;
    Data::Stats _stats{Data::StatType::Speed, Data::StatType::ProduceTime, Data::StatType::InstantProduce,
                       Data::StatType::PerfectProduce};
    CustomersManager* _customers = nullptr;
    MachinesManager* _machines = nullptr;
    Data::Currency* _currency = nullptr;
    Common::AudioManager* _audio = nullptr;
    ILabelPool<ICashierLabel>* _labels = nullptr;
    Engine::Random* _random = nullptr;
    Engine::TaskOwner* _tasks = nullptr;
};
} // namespace Core::Level
