#pragma once

#include "Core/Level/Machine.h"
#include "Core/Level/MachineView.h"
#include "Core/Level/MachinesManager.h"
#include "Data/Currency.h"
#include "Engine/Camera.h"
#include "Engine/Container.h"
#include "Engine/GameHost.h"
#include "Engine/Scene.h"
#include "Support/Required.h"
#include "Support/TestGame.h"
#include "petshop-sim/Bot.h"
#include "petshop-sim/SimRunner.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace TestSupport
{
// The play level: the test shop under a camera looking straight down, with the shipped screens (the real machine
// panel and heads-up buttons), its cameras told the screen's size as a window would.
struct PlayShop
{
    TestGame Game;
    Engine::Scene* Scene = nullptr;
    Engine::Container* Level = nullptr;

    explicit PlayShop(std::filesystem::path dataFolder = {}) : Game({}, PETSHOP_TEST_DATA_DIR, std::move(dataFolder))
    {
        Scene = &Game.Load("PlayLevel");
        Level = &Game.LevelOf(*Scene);
        Sim::SimRunner::MatchCameras(Host().GetScreen());
    }
    template <typename T> T& Get() { return Level->Resolve<T>(); }
    Engine::GameHost& Host() { return Game.Game().Host(); }
    Engine::Camera& Camera() { return Required(Engine::Camera::Main(), "the play level's main camera"); }
    Core::Level::Machine& MachineAt(std::size_t index)
    {
        return *Get<Core::Level::MachinesManager>().Machines()[index];
    }
    std::vector<std::int32_t> MachineLevels()
    {
        std::vector<std::int32_t> levels;
        for (const auto& machine : Get<Core::Level::MachinesManager>().Machines())
            levels.push_back(machine->Upgrades().Level());
        return levels;
    }
    // The bot plays, one frame after another.
    void Play(Sim::Bot& bot, double seconds)
    {
        const int frames = static_cast<int>(seconds / TestGame::FRAME + 0.5);
        for (int i = 0; i < frames; ++i)
        {
            bot.BeforeFrame();
            Game.Frames(1);
        }
    }
};
} // namespace TestSupport
