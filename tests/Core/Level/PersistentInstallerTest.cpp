/*
 * Loads levels of a test game and inspects the outcome: no level at all when a data file is gone,
 * and camera bindings that depend on whether the scene has a rig.
 */
#include "Core/Level/PersistentInstaller.h"
#include "Core/Level/CameraManager.h"
#include "Engine/Camera.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"

#include "Engine/LogCapture.h"
#include "Support/TempFolder.h"
#include "Support/TestGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using TestSupport::TempFolder;
using TestSupport::TestGame;

namespace
{
// The test assets with some of their data files left out.
std::filesystem::path AssetsWithout(const TempFolder& folder, const std::vector<std::string>& missing)
{
    const std::filesystem::path source = PETSHOP_TEST_DATA_DIR;
    // Files are removed from a copy, so the shared test data stays whole for the other tests.
    std::filesystem::copy(source, folder.Path(), std::filesystem::copy_options::recursive);
    // Removing a name that does not exist is no error, so a misspelt entry would leave the assets
    // complete.
    for (const std::string& file : missing)
        std::filesystem::remove(folder.Path() / file);
    return folder.Path();
}
} // namespace

TEST(PersistentInstallerTest, ALevelWithoutADataFileFailsNamingIt)
{
    const std::vector<std::string> files = {"machine_types.json", "audio/clips.json"};
    for (const std::string& file : files)
    {
        SCOPED_TRACE(file);
        TempFolder folder;
        TestGame game({}, AssetsWithout(folder, {file}));
        // Capturing starts once the game is built, so the first entry comes from the load below.
        const Engine::LogCapture log;
        EXPECT_EQ(game.Game().FindLevel(game.Load("ShopLevel")), nullptr);
        ASSERT_FALSE(log.Entries().empty());
        const std::string& error = log.Entries().front().Message;
        EXPECT_NE(error.find((folder.Path() / file).string()), std::string::npos) << error;
    }
}

TEST(PersistentInstallerTest, TheScenesCameraRigAndItsWorldCameraAreBoundWhenThereIsOne)
{
    TestGame game;
    Engine::Container& rigged = game.LevelOf(game.Load("CameraLevel"));
    auto* rig = rigged.TryResolve<Core::Level::CameraManager>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->Owner().Name(), "CameraRig");
    // Addresses are compared because the container must hand out the rig's own camera, not a
    // second one.
    EXPECT_EQ(&rigged.Resolve<Engine::Camera>(), &rig->WorldCamera());
    EXPECT_EQ(rig->WorldCamera().Owner().Name(), "WorldCamera");

    Engine::Container& plain = game.LevelOf(game.Load("ShopLevel"));
    // A scene without a rig still loads; both types are then simply unbound.
    EXPECT_EQ(plain.TryResolve<Core::Level::CameraManager>(), nullptr);
    EXPECT_EQ(plain.TryResolve<Engine::Camera>(), nullptr);
}
