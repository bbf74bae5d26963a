#pragma once

#include "Common/Game.h"
#include "Core/Level/LevelContext.h"
#include "Engine/ManualWallClock.h"
#include "Engine/Random.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneOperation.h"
#include "Engine/SeededGuidGenerator.h"
#include "Support/TempFolder.h"
#include "UI/BasePopup.h"
#include "UI/PopupsManager.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace TestSupport
{
// A whole game over a test assets folder, without its start scene or stored level, its data folder a fresh temporary
// one unless given, its wall clock set by hand and the shared random generator reseeded, stepped at 60 frames per
// second.
class TestGame
{
public:
    static constexpr double FRAME = 1.0 / 60.0;
    // More than any load or unload of the test scenes needs.
    static constexpr int MAX_FRAMES_PER_OPERATION = 20;

    // An empty data folder: a fresh temporary one of its own.
    explicit TestGame(std::function<void(Engine::ComponentRegistry&)> registerMore = {},
                      std::filesystem::path assets = PETSHOP_TEST_DATA_DIR, std::filesystem::path dataFolder = {})
        : _game(MakeSettings(std::move(registerMore), std::move(assets), std::move(dataFolder)))
    {
    }

    Common::Game& Game() { return _game; }
    Engine::SceneManager& Scenes() { return _game.Host().Scenes(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            _game.Step(FRAME);
    }

    // Steps until the operation has ended.
    void Finish(const Engine::SceneOperation& operation)
    {
        for (int i = 0; i < MAX_FRAMES_PER_OPERATION && !operation.IsDone(); ++i)
            _game.Step(FRAME);
        if (!operation.IsDone())
            throw std::runtime_error("TestGame: '" + operation.SceneName() + "' did not finish");
    }

    // Loads a scene as the game loads levels and returns it; throws when the load fails. A level that opens
    // without progress greets the player with a popup: it is closed as a player would, unless keepGreeting.
    Engine::Scene& Load(const std::string& name, bool keepGreeting = false)
    {
        const auto operation = _game.LoadLevelScene(name);
        Finish(*operation);
        if (operation->Failed())
            throw std::runtime_error(operation->Error());
        if (!keepGreeting)
            CloseGreeting(*operation->GetScene());
        return *operation->GetScene();
    }

    // Closes the popups the level has open, top first.
    void CloseGreeting(const Engine::Scene& scene)
    {
        Core::Level::LevelContext* level = _game.FindLevel(scene);
        auto* popups = level != nullptr ? level->GetContainer().TryResolve<UI::PopupsManager>() : nullptr;
        while (popups != nullptr && popups->AnyActive())
            popups->ActivePopups().back()->Close();
    }

    // The moment saved times are taken from; tests move it by hand.
    Engine::ManualWallClock& WallClock() { return _wallClock; }

    void Unload(Engine::Scene& scene) { Finish(*Scenes().UnloadSceneAsync(scene)); }

    // The container of a loaded level scene; throws when it has none.
    Engine::Container& LevelOf(const Engine::Scene& scene)
    {
        Core::Level::LevelContext* level = _game.FindLevel(scene);
        if (level == nullptr)
            throw std::runtime_error("TestGame: scene '" + scene.Name() + "' has no level container");
        return level->GetContainer();
    }

private:
    Common::Game::Settings MakeSettings(std::function<void(Engine::ComponentRegistry&)> registerMore,
                                        std::filesystem::path assets, std::filesystem::path dataFolder)
    {
        Engine::Random::Shared().Seed(Engine::Random::DEFAULT_SEED);
        Common::Game::Settings settings;
        settings.AssetsFolder = std::move(assets);
        settings.Application.DataPath = dataFolder.empty() ? _data.Path() : std::move(dataFolder);
        settings.WallClock = &_wallClock;
        settings.Guids = &_guids;
        settings.RegisterMoreComponents = std::move(registerMore);
        // The tests open their level scenes themselves.
        settings.StartScene.clear();
        settings.LoadStoredLevel = false;
        return settings;
    }

    TempFolder _data;
    Engine::ManualWallClock _wallClock;
    Engine::SeededGuidGenerator _guids{1};
    Common::Game _game;
};
} // namespace TestSupport
