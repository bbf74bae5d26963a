#include "Core/Level/Box.h"
#include "Core/Level/BoxView.h"
#include "Core/Level/CameraManager.h"
#include "Core/Level/CashierView.h"
#include "Core/Level/Customer.h"
#include "Core/Level/CustomersManager.h"
#include "Core/Level/LevelInstaller.h"
#include "Core/Level/MachineGrade.h"
#include "Core/Level/MachineUpgradeController.h"
#include "Core/Level/MachineView.h"
#include "Core/Level/MachinesManager.h"
#include "Core/Level/NavigationFloor.h"
#include "Core/Level/SeatView.h"
#include "Core/Level/TipsManager.h"
#include "Core/Level/TipsView.h"
#include "Data/Currency.h"
#include "Data/MachineTypeExtensions.h"
#include "Engine/BoxCollider.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/LayerMask.h"
#include "Engine/LogCapture.h"
#include "Engine/MeshRenderer.h"
#include "Engine/NavMesh.h"
#include "Engine/Physics.h"
#include "Engine/Ray.h"
#include "Engine/RaycastHit.h"
#include "Engine/Rect.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/Required.h"
#include "Support/TestGame.h"
#include "UI/MachineUI.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using Core::Level::MachinesManager;
using Data::BigDecimal;
using TestSupport::Required;
using TestSupport::TestGame;

namespace
{
// A player on a phone-sized screen who only touches the screen: the floor through the level's
// world camera, the panel through its button.
struct Player
{
    TestGame& Game;
    Engine::Camera& Camera;

    void Touch(Engine::Vector3 screen)
    {
        Engine::Input& input = Game.Game().Host().GetInput();
        input.FingerDown(0, {screen.x, screen.y});
        Game.Frames(1);
        input.FingerUp(0, {screen.x, screen.y});
        Game.Frames(1);
    }
    // Taps the middle of the collider's top face, which the camera looking down always sees.
    void Tap(const Engine::GameObject& object)
    {
        const auto& collider = Required(object.GetComponent<Engine::BoxCollider>(), object.Name() + "'s collider");
        const Engine::Vector3 center = collider.WorldCenter();
        const Engine::Vector3 top{center.x, center.y + collider.WorldHalfExtents().y * 0.9f, center.z};
        Touch(Camera.WorldToScreenPoint(top));
    }
    void Tap(const Engine::Button& button)
    {
        const Engine::Vector2 at =
            Required(button.Owner().GetComponent<Engine::RectTransform>(), "the button's rectangle")
                .ScreenRect()
                .Center();
        Touch({at.x, at.y, 0.0f});
    }
};
} // namespace

// Every shipped level plays as a new player meets it: the first machine is bought by tapping it and the panel's
// button, its slot opens from the box tapped on the floor, and within a few game minutes customers come, are served
// and pay, tips piles are collected by tapping them, and nothing is logged amiss.
TEST(ShippedLevels, AFreshPlayerBuysTheFirstMachineAndItsCustomersPay)
{
    const Engine::LogCapture log;
    TestGame test({}, PETSHOP_ASSETS_DIR);
    test.Game().Host().GetScreen().SetSize(1080, 1920);
    ASSERT_FALSE(test.Game().Levels().empty());
    for (const Data::Level& row : test.Game().Levels())
    {
        SCOPED_TRACE(row.SceneName);
        Engine::Scene& scene = test.Load(row.SceneName);
        Engine::Container& level = test.LevelOf(scene);
        auto& machines = level.Resolve<MachinesManager>();
        auto& wallet = level.Resolve<Data::Currency>();
        auto& customers = level.Resolve<Core::Level::CustomersManager>();
        auto& tips = level.Resolve<Core::Level::TipsManager>();
        auto& panel = level.Resolve<UI::MachineUI>();
        auto& camera = Required(Engine::Camera::Main(), "a main camera");
        EXPECT_EQ(&camera.Owner().GetScene(), &scene);
        Player player{test, camera};

        ASSERT_FALSE(machines.Machines().empty());
        Core::Level::Machine& first = *machines.Machines().front();
        Core::Level::MachineUpgradeController& upgrades = first.Upgrades();
        test.Frames(2);
        // The start bonus pays the first machine; a level entered without one is given the same.
        const BigDecimal unlockPrice = upgrades.UIData().UnlockPrice;
        if (wallet.Soft() < unlockPrice)
            wallet.Add(unlockPrice - wallet.Soft());

        std::vector<Core::Level::BoxView*> boxes;
        const auto boxCreated =
            Core::Level::Box::Created().SubscribeScoped([&](Core::Level::BoxView& box) { boxes.push_back(&box); });
        player.Tap(first.View().Owner());
        test.Frames(30);
        ASSERT_TRUE(panel.IsShown()) << "a tap on the machine opens its panel";
        player.Tap(Required(panel.UpgradeButton(), "the panel's button"));
        ASSERT_EQ(upgrades.Level(), 1) << "the panel's button bought the machine";
        EXPECT_TRUE(first.View().IsUnlockedShown());
        ASSERT_EQ(boxes.size(), 1u);
        test.Frames(30);
        player.Tap(boxes.front()->Owner());
        test.Frames(60);
        EXPECT_TRUE(first.View().Grades().front()->IsFree()) << "the tapped box opened the first slot";

        // A few minutes of play, collecting every tips pile as it appears.
        std::vector<Engine::Transform*> piles;
        const auto tipsLeft = tips.TipsLeft.SubscribeScoped([&](Engine::Transform& pile) { piles.push_back(&pile); });
        int tipsCollected = 0;
        const auto tipsClicked = tips.TipsClicked.SubscribeScoped([&] { ++tipsCollected; });
        const BigDecimal before = wallet.Soft();
        int payments = 0;
        const auto paid = wallet.SoftChanged.SubscribeScoped([&](const BigDecimal&) { ++payments; });
        std::set<const Core::Level::Customer*> present, ordered;
        int visits = 0;
        for (int second = 0; second < 240; ++second)
        {
            test.Frames(58);
            if (!piles.empty())
            {
                const int collected = tipsCollected;
                player.Tap(piles.front()->Owner());
                piles.erase(piles.begin());
                EXPECT_EQ(tipsCollected, collected + 1) << "a tap on a tips pile collects it";
            }
            else
                test.Frames(2);
            std::set<const Core::Level::Customer*> now;
            for (const auto& customer : customers.Customers())
            {
                now.insert(customer.get());
                if (customer->CurrentOrder())
                    ordered.insert(customer.get());
            }
            for (const Core::Level::Customer* gone : present)
                if (!now.contains(gone) && ordered.erase(gone) > 0)
                    ++visits;
            present = std::move(now);
        }
        EXPECT_GE(visits, 10) << "customers ordered, were served and left";
        EXPECT_GT(wallet.Soft(), before);
        EXPECT_GE(payments, visits);
        test.Unload(scene);
    }
    // The headless build writes each game-start report as a line; anything else is a fault.
    for (const Engine::LogEntry& entry : log.Entries())
        EXPECT_TRUE(entry.Type == Engine::LogType::Log && entry.Message.starts_with("Game started")) << entry.Message;
}

// Every place a walker heads for lies in one walkable area, reached to within a few centimetres from the first door:
// the seats, the order points, the cashier places and the slots' standing points. A counter that cuts the floor in
// two, or a point left inside a wall or a machine, strands the walkers short of it.
TEST(ShippedLevels, EveryPlaceAWalkerHeadsForCanBeWalkedTo)
{
    TestGame test({}, PETSHOP_ASSETS_DIR);
    for (const Data::Level& row : test.Game().Levels())
    {
        SCOPED_TRACE(row.SceneName);
        Engine::Scene& scene = test.Load(row.SceneName);
        const auto& installer = Required(scene.FindComponent<Core::Level::LevelInstaller>(), "the level installer");
        const Engine::NavMesh& mesh =
            Required(scene.FindComponent<Core::Level::NavigationFloor>(), "the navigation floor").Mesh();
        std::vector<std::pair<std::string, const Engine::Transform*>> places;
        for (const Engine::Transform* spawn : installer.CustomersSpawnPoints())
            places.emplace_back("spawn point " + spawn->Owner().Name(), spawn);
        for (const Core::Level::SeatView* seat : installer.Seats())
        {
            places.emplace_back(seat->Owner().Name(), &seat->CustomerPoint());
            places.emplace_back(seat->Owner().Name() + "'s order point", &seat->OrderPoint());
        }
        for (const Core::Level::CashierView* cashier : installer.Cashiers())
            places.emplace_back(cashier->Owner().Name(), &cashier->GetTransform());
        for (const auto& machine : test.LevelOf(scene).Resolve<MachinesManager>().Machines())
            for (const Core::Level::MachineGrade* grade : machine->View().Grades())
                places.emplace_back(machine->View().Owner().Name() + "/" + grade->Owner().Name(),
                                    &grade->ExecutingPoint());

        const Engine::Vector3 from = installer.CustomersSpawnPoints().front()->Position();
        for (const auto& [name, place] : places)
        {
            const Engine::Vector3 to = place->Position();
            const Engine::Vector3 end = mesh.CalculatePath(from, to).back();
            EXPECT_LT(std::hypot(end.x - to.x, end.z - to.z), 0.05f) << name << " is out of reach";
        }
        test.Unload(scene);
    }
}

// Once the camera has fitted the floor to a phone's screen, each machine is on screen and a tap on it reaches it,
// its panel opens inside the screen, and an unlock box on any of its slots is what a tap on the box reaches.
TEST(ShippedLevels, EveryMachineAndItsBoxesCanBeTappedAndItsPanelFitsTheScreen)
{
    TestGame test({}, PETSHOP_ASSETS_DIR);
    test.Game().Host().GetScreen().SetSize(1080, 1920);
    for (const Data::Level& row : test.Game().Levels())
    {
        SCOPED_TRACE(row.SceneName);
        Engine::Scene& scene = test.Load(row.SceneName);
        Engine::Container& level = test.LevelOf(scene);
        test.Frames(120);
        auto& camera = Required(Engine::Camera::Main(), "a main camera");
        auto& panel = level.Resolve<UI::MachineUI>();
        auto& boxes = level.Resolve<Core::Level::BoxView::Pool>();
        const Engine::Physics& physics = level.Resolve<Engine::Physics>();
        const Engine::LayerMask clickable = Engine::LayerMask::GetMask({"Clickable"});
        Player player{test, camera};
        auto tappedAt = [&](const Engine::GameObject& object)
        {
            const auto& collider = Required(object.GetComponent<Engine::BoxCollider>(), object.Name() + "'s collider");
            const Engine::Vector3 center = collider.WorldCenter();
            const Engine::Vector3 top{center.x, center.y + collider.WorldHalfExtents().y * 0.9f, center.z};
            const Engine::Vector3 screen = camera.WorldToScreenPoint(top);
            EXPECT_TRUE(screen.x > 0 && screen.x < 1080 && screen.y > 0 && screen.y < 1920)
                << object.Name() << " is off screen at " << screen.x << ", " << screen.y;
            const auto hit = physics.Raycast(camera.ScreenPointToRay(screen), 1000.0f, clickable);
            return hit && hit->Collider != nullptr ? &hit->Collider->Owner() : nullptr;
        };

        for (const auto& machine : level.Resolve<MachinesManager>().Machines())
        {
            const Engine::GameObject& view = machine->View().Owner();
            SCOPED_TRACE(view.Name());
            EXPECT_EQ(tappedAt(view), &view);
            player.Tap(view);
            test.Frames(10);
            ASSERT_TRUE(panel.IsShown());
            const Engine::Rect rect =
                Required(panel.Owner().GetComponent<Engine::RectTransform>(), "the panel's rectangle").ScreenRect();
            EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= 1080 && rect.y + rect.height <= 1920)
                << "the panel spans " << rect.x << ", " << rect.y << " to " << rect.x + rect.width << ", "
                << rect.y + rect.height;
            panel.Hide();
            for (const Core::Level::MachineGrade* grade : machine->View().Grades())
            {
                Core::Level::BoxView& box = boxes.Spawn(grade->GetTransform().Position());
                EXPECT_EQ(tappedAt(box.Owner()), &box.Owner()) << "the box on " << grade->Owner().Name();
                boxes.Despawn(box);
            }
        }
        test.Unload(scene);
    }
}

// What the designer data promises beyond what loading checks: the levels together sell all ten pet kinds, none twice
// in one shop; a new player finds exactly one seat open; and every slot of a machine opens at some level, one at
// purchase and one per slot-opening level of its balance, so no slot stays shut and no opening level finds none.
TEST(ShippedLevels, TheLevelsSellEveryPetKindAndEveryMachineOpensEachOfItsSlots)
{
    TestGame test({}, PETSHOP_ASSETS_DIR);
    std::set<std::string> kinds;
    for (const Data::Level& row : test.Game().Levels())
    {
        SCOPED_TRACE(row.SceneName);
        std::ifstream file(std::string(PETSHOP_ASSETS_DIR) + "/scenes/" + row.SceneName + ".json");
        const nlohmann::json data = nlohmann::json::parse(file, nullptr, true, true);
        const nlohmann::json* balances = nullptr;
        for (const auto& object : data.at("objects"))
            if (object.contains("components"))
                for (const auto& component : object.at("components"))
                    if (component.at("type") == "LevelInstaller")
                        balances = &component.at("machineBalances");
        ASSERT_NE(balances, nullptr);

        Engine::Scene& scene = test.Load(row.SceneName);
        const auto& machines = test.LevelOf(scene).Resolve<MachinesManager>().Machines();
        ASSERT_EQ(machines.size(), balances->size());
        std::set<std::string> here;
        for (std::size_t i = 0; i < machines.size(); ++i)
        {
            const std::string kind = Data::MachineTypeExtensions::ToName(machines[i]->Type());
            EXPECT_TRUE(here.insert(kind).second) << kind << " is sold twice";
            EXPECT_EQ(machines[i]->View().Grades().size(), (*balances)[i].at("newGradesOpenLevel").size() + 1) << kind;
        }
        kinds.insert(here.begin(), here.end());

        const auto& seats = Required(scene.FindComponent<Core::Level::LevelInstaller>(), "the level installer").Seats();
        int open = 0;
        for (const Core::Level::SeatView* seat : seats)
            open += seat->IsUnlockedByDefault() ? 1 : 0;
        EXPECT_EQ(open, 1);
        test.Unload(scene);
    }
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(Data::MachineType::Rhino) + 1);
}

// However far the player drags, a portrait phone's view stays on the shop: at either border of the
// camera rig the shop's floor fills at least half of the screen's height (past it the camera's
// background is the ground the shop stands on).
TEST(ShippedLevels, TheCameraKeepsTheShopInViewAtEitherBorder)
{
    constexpr float BACK_WALL_HEIGHT = 3.0f;
    TestGame test({}, PETSHOP_ASSETS_DIR);
    test.Game().Host().GetScreen().SetSize(1080, 1920);
    for (const Data::Level& row : test.Game().Levels())
    {
        SCOPED_TRACE(row.SceneName);
        Engine::Scene& scene = test.Load(row.SceneName);
        test.Frames(120);
        auto& rig = Required(scene.FindComponent<Core::Level::CameraManager>(), "the camera rig");
        auto& camera = rig.WorldCamera();
        auto depth = [&](const char* path)
        {
            const auto& plane = Required(Required(scene.Find(path), path).GetComponent<Engine::MeshRenderer>(), path);
            return plane.Size().z / 2.0f;
        };
        const float floor = depth("Floor/Ground");
        // Where the ray through a screen row crosses the horizontal plane at that height.
        auto zAt = [&](float screenY, float height)
        {
            const Engine::Ray ray = camera.ScreenPointToRay({540.0f, screenY, 0.0f});
            return ray.GetPoint((height - ray.Origin.y) / ray.Direction.y).z;
        };
        for (const float border : {rig.VerticalBorders().x, rig.VerticalBorders().y})
        {
            SCOPED_TRACE(border);
            Engine::Vector3 position = rig.GetTransform().Position();
            position.z = border;
            rig.ApplyNewPosition(position);
            const float bottom = zAt(0.0f, 0.0f);
            const float top = zAt(1920.0f, BACK_WALL_HEIGHT);
            EXPECT_GE(std::min(top, floor) - std::max(bottom, -floor), (top - bottom) / 2.0f)
                << "the shop fills half the view: from " << bottom << " to " << top;
        }
        test.Unload(scene);
    }
}
