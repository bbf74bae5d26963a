#pragma once

#include "Core/Level/Animal.h"
#include "Core/Level/MachineUpgradeController.h"
#include "Data/IHasStat.h"
#include "Engine/Event.h"
#include "Engine/Factory.h"
#include "Engine/Task.h"

#include <memory>

namespace Data
{
class Currency;
class MachineBalance;
class SoftBalance;
} // namespace Data

namespace Engine
{
class Container;
class Transform;
} // namespace Engine

namespace Core::Level
{
class IMachinePanel;
class MachineGrade;
class MachineView;

// One machine of the floor: makes pets in its slots and opens its panel when tapped.
class Machine final : public Data::IHasStat
{
public:
    using Factory = Engine::Factory<Machine, MachineView&>;

    // How many times the income a perfect pet is worth.
    static constexpr double PERFECT_FACTOR = 5.0;

    explicit Machine(MachineView& view) : _view(&view) {}
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    void Inject(Engine::Container& container);
    void Initialize(const Data::MachineBalance& balance);

    // Waits the production time unless instant, then gives a pet of this kind with its price set.
    Engine::Task<Animal*> Produce(bool instant, bool perfect, float produceTimeAmplifier);
    void ReturnAnimal(Animal& animal);
    // The first free slot in the view's order; call only when IsFree().
    MachineGrade& GetFreeMachineGrade() const;
    void ActiveBoostFX(bool isActive);

    MachineView& View() const { return *_view; }
    Data::MachineType Type() const;
    Engine::Transform& ViewTransform() const;
    MachineUpgradeController& Upgrades() const { return *_upgrades; }
    float ProduceTime() const { return _upgrades->ProduceTime(); }
    bool IsFree() const;

    Data::Stats& Stats() override { return _upgrades->Stats(); }
    const Data::Stats& Stats() const override { return _upgrades->Stats(); }

private:
    void OnSoftChanged(const Data::SoftBalance& balance);
    void OnClicked();

    MachineView* _view;
    std::unique_ptr<MachineUpgradeController> _upgrades;
    Animal::Pool* _animals = nullptr;
    MachineUpgradeController::Factory* _upgradesFactory = nullptr;
    IMachinePanel* _ui = nullptr;
    Data::Currency* _currency = nullptr;
    Engine::Subscription _clicked;
    Engine::Subscription _softChanged;
};
} // namespace Core::Level
