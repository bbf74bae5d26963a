/*
 * Gathers the level's component registrations into one call, handing the same registry to each
 * type's own static Register. PersistentInstaller, for one, registers its name together with a
 * function that fills its fields from the scene's parameters.
 */
#include "Core/Level/RegisterComponents.h"

#include "Core/Level/Animal.h"
#include "Core/Level/BoxView.h"
#include "Core/Level/CameraManager.h"
#include "Core/Level/CashierView.h"
#include "Core/Level/CustomerView.h"
#include "Core/Level/InvestorView.h"
#include "Core/Level/LevelInstaller.h"
#include "Core/Level/LootBoxesGiftView.h"
#include "Core/Level/MachineGrade.h"
#include "Core/Level/MachineView.h"
#include "Core/Level/NavigationFloor.h"
#include "Core/Level/PersistentInstaller.h"
#include "Core/Level/SeatView.h"
#include "Core/Level/TipsView.h"

namespace Core::Level
{
void RegisterComponents(Engine::ComponentRegistry& registry)
{
    // A new component type of the level needs its own call here as well as its include above; the
    // list is kept in alphabetical order.
    Animal::Register(registry);
    BoxView::Register(registry);
    CameraManager::Register(registry);
    CashierView::Register(registry);
    CustomerView::Register(registry);
    InvestorView::Register(registry);
    LevelInstaller::Register(registry);
    LootBoxesGiftView::Register(registry);
    MachineGrade::Register(registry);
    MachineView::Register(registry);
    NavigationFloor::Register(registry);
    PersistentInstaller::Register(registry);
    SeatView::Register(registry);
    TipsView::Register(registry);
}
} // namespace Core::Level
