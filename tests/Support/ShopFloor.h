#pragma once

#include "Common/IInstaller.h"
#include "Core/Level/IMachinePanel.h"
#include "Core/Level/MachinesManager.h"
#include "Data/Currency.h"
#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameHost.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Support/TestGame.h"

#include <string>
#include <vector>

namespace TestSupport
{
// The machine panel as the machines see it: notes each call and opens when told to.
class FakeMachinePanel : public Core::Level::IMachinePanel
{
public:
    bool Opens = true;
    std::vector<std::string> Calls;
    Core::Level::MachineUIData Last;

    bool Show(Engine::Transform&, Core::Level::MachineUIPosition, const Core::Level::MachineUIData& data,
              const Data::BigDecimal&) override
    {
        Calls.push_back("show");
        Last = data;
        return Opens;
    }
    void Hide() override
    {
        Calls.push_back("hide");
        _hided.Raise();
    }
    void UpdateView(const Core::Level::MachineUIData& data, const Data::BigDecimal&, bool withAnim) override
    {
        Calls.push_back(withAnim ? "update animated" : "update");
        Last = data;
    }
    void UpdateMoney(const Data::SoftBalance&) override {}
    bool IsShown() const override { return false; }
    Engine::Button* UpgradeButton() const override { return nullptr; }
    Engine::Event<>& UpgradeClick() override { return _upgradeClick; }
    Engine::Event<>& Hided() override { return _hided; }

private:
    Engine::Event<> _upgradeClick;
    Engine::Event<> _hided;
};

// Stands in the screens' installer slot of the shop scene and binds the fake panel.
class ShopScreensInstaller : public Engine::Component, public Common::IInstaller
{
public:
    void InstallBindings(Engine::Container& container) override
    {
        container.Bind<FakeMachinePanel>().As<Core::Level::IMachinePanel>();
    }
};

inline void RegisterShopScreens(Engine::ComponentRegistry& registry)
{
    registry.Register<ShopScreensInstaller>("ShopScreensInstaller",
                                            [](ShopScreensInstaller&, Engine::ComponentParams&) {});
}

// The test shop loaded as a level, with or without the fake screens, its wallet empty.
struct Shop
{
    TestGame Game;
    Engine::Scene* Scene = nullptr;
    Engine::Container* Level = nullptr;

    explicit Shop(bool withScreens = true) : Game(RegisterShopScreens)
    {
        Scene = &Game.Load(withScreens ? "ShopLevelWithScreens" : "ShopLevel");
        Level = &Game.LevelOf(*Scene);
        // The shop's tests count money from an empty wallet, so the start bonus is spent away.
        auto& wallet = Get<Data::Currency>();
        wallet.TryToSpend(Data::BigDecimal(wallet.Soft()));
    }
    template <typename T> T& Get() { return Level->Resolve<T>(); }
    void Seconds(double seconds) { Game.Frames(static_cast<int>(seconds / TestGame::FRAME + 0.5)); }
    // A camera high above the floor looking down, wide enough for the whole shop.
    Engine::Camera& AddCamera()
    {
        Engine::GameObject& object = Scene->CreateGameObject("Camera");
        object.GetTransform().SetPosition({0.0f, 50.0f, 0.0f});
        object.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        Engine::Camera& camera = object.AddComponent<Engine::Camera>();
        camera.SetOrthographicSize(20.0f);
        return camera;
    }
    // A finger touches down on the screen point of a world position and lifts in the next frame.
    void Tap(const Engine::Camera& camera, Engine::Vector3 world)
    {
        const Engine::Vector3 screen = camera.WorldToScreenPoint(world);
        Engine::Input& input = Game.Game().Host().GetInput();
        input.FingerDown(0, {screen.x, screen.y});
        Game.Frames(1);
        input.FingerUp(0, {screen.x, screen.y});
        Game.Frames(1);
    }
    void RestoreMachines(std::vector<std::int32_t> levels)
    {
        Core::Level::MachinesManager::SaveData record;
        record.MachineLevels = std::move(levels);
        Get<Core::Level::MachinesManager>().Deserialize(&record);
    }
    void Earn(long long amount) { Get<Data::Currency>().Add(Data::BigDecimal(static_cast<std::int64_t>(amount))); }
};
} // namespace TestSupport
