/*
 * Checks which camera WorldCamera picks for a set of scenes. Each case builds its cameras into a
 * new fixture, then Find is asked once and the owner's name is compared. Ranking goes by the main
 * mark, then the active scene, then age, and closed scenes or inactive objects are passed over.
 */
#include "Engine/Backend/WorldCamera.h"

#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using namespace Engine::Backend;

namespace
{
// Two open scenes (the first is the active one) and one that is not open.
struct Cameras
{
    // Declaration order matters: Scenes is built on Registry, and the two references below are
    // initialised from Scenes.
    ComponentRegistry Registry;
    SceneManager Scenes{".", Registry};
    Scene& Start = Scenes.CreateScene("Start");
    Scene& Level = Scenes.CreateScene("Level");
    // Built directly instead of through Scenes, which is why it does not count as open.
    Scene Closed{"Closed"};

    static Camera& Add(Scene& scene, const char* name, bool main = false, bool active = true)
    {
        GameObject& object = scene.CreateGameObject(name);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetMain(main);
        object.SetActive(active);
        return camera;
    }
};
} // namespace

TEST(WorldCamera, PrefersTheMainCameraThenTheActiveScenesThenAnyOpenScenes)
{
    struct Case
    {
        const char* Name;
        std::function<void(Cameras&)> Build;
        const char* Expected; // none: nullptr
    };
    const Case cases[] = {
        {"no camera", [](Cameras&) {}, nullptr},
        {"only in a scene that is not open", [](Cameras& c) { Cameras::Add(c.Closed, "Elsewhere", true); }, nullptr},
        {"only an inactive one", [](Cameras& c) { Cameras::Add(c.Start, "Off", true, false); }, nullptr},
        {"one in another open scene", [](Cameras& c) { Cameras::Add(c.Level, "LevelCamera"); }, "LevelCamera"},
        {"the active scene's before an older one elsewhere",
         [](Cameras& c)
         {
             // Level's camera is added first on purpose: the newer one in Start still has to win,
             // so the scene outranks age.
             Cameras::Add(c.Level, "LevelCamera");
             Cameras::Add(c.Start, "StartCamera");
         },
         "StartCamera"},
        {"the oldest of the active scene",
         [](Cameras& c)
         {
             Cameras::Add(c.Start, "First");
             Cameras::Add(c.Start, "Second");
         },
         "First"},
        {"a main camera anywhere open before the active scene's",
         [](Cameras& c)
         {
             Cameras::Add(c.Start, "StartCamera");
             // Newer than StartCamera but marked main, so it wins; being older than LaterMain
             // settles the tie between the two marked ones.
             Cameras::Add(c.Level, "LevelMain", true);
             Cameras::Add(c.Level, "LaterMain", true);
         },
         "LevelMain"},
        {"a main camera switched off does not count",
         [](Cameras& c)
         {
             Cameras::Add(c.Start, "StartCamera");
             Cameras::Add(c.Level, "OffMain", true, false);
         },
         "StartCamera"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Cameras cameras;
        c.Build(cameras);
        WorldCamera world;
        Camera* found = world.Find(cameras.Scenes);
        if (c.Expected == nullptr)
            EXPECT_EQ(found, nullptr);
        else
        {
            // Stops the test here on null, since the next line dereferences the result.
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->Owner().Name(), c.Expected);
        }
    }
}
