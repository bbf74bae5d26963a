/*
 * Drives a scene manager through loading, checking, searching and unloading scenes written as JSON
 * into a test folder. The SceneFiles fixture registers three probe components with the engine's
 * own, so a scene file can create them and the tests can see when they wake, update and are
 * destroyed. Asynchronous operations advance only when the test calls the manager's Update, so the
 * state between two frames can be examined. Failed loads are checked both as exceptions and as
 * failed operations.
 */
#include "Engine/SceneManager.h"
#include "Engine/Animator.h"
#include "Engine/AudioSource.h"
#include "Engine/Color.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/ParticleEffect.h"
#include "Engine/SceneFileError.h"

#include "Support/AssetFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// A component with references of every kind, which checks in Awake that they were all set.
struct SeatProbe : Component
{
    Transform* OrderPoint = nullptr;
    Animator* Body = nullptr;
    std::vector<GameObject*> Neighbours;
    int Capacity = 0;
    Color Tint;
    // Set once in Awake and never refreshed, so it keeps what was true at that moment even if
    // references are filled in later.
    bool ReferencesSetBeforeAwake = false;

    void Awake() override { ReferencesSetBeforeAwake = OrderPoint != nullptr && Body != nullptr; }
};

// Logs its lifetime under its object's name.
struct LifeProbe : Component
{
    // Awake and OnDestroy use this without a null check, so the registered setup function must
    // fill it in before the component wakes.
    std::vector<std::string>* Log = nullptr;
    void Awake() override { Log->push_back(Owner().Name() + ":awake"); }
    void OnDestroy() override { Log->push_back(Owner().Name() + ":destroy"); }
};

// Shows whether behaviours ran in a scene: the count rises on each frame in which the manager
// updates it.
struct UpdateCounter : Behaviour
{
    int Updates = 0;
    void Update(const FrameTime&) override { ++Updates; }
};

// Each test gets a fresh folder, registry, log and manager, so scenes and log entries do not carry
// over from one test to the next.
class SceneFiles : public ::testing::Test
{
protected:
    SceneFiles()
    {
        registry.RegisterEngineComponents();
        registry.Register<SeatProbe>("SeatProbe",
                                     [](SeatProbe& seat, ComponentParams& params)
                                     {
                                         params.Reference("orderPoint", seat.OrderPoint);
                                         // The false makes this reference optional: a file may
                                         // leave out "body", and Body then stays null. A path that
                                         // is given must still lead to an object with an Animator.
                                         params.Reference("body", seat.Body, false);
                                         params.References("neighbours", seat.Neighbours);
                                         seat.Capacity = params.GetInt("capacity", 1, 1, 4);
                                         seat.Tint = params.Get<Color>("tint", Color::White());
                                     });
        // The probes write into the fixture's log, so entries from all scenes of a test end up in
        // one list in the order they happened.
        registry.Register<LifeProbe>("LifeProbe", [this](LifeProbe& probe, ComponentParams&) { probe.Log = &log; });
        // There is nothing to read from the file, but the type must still be registered or its
        // name would be rejected as unknown.
        registry.Register<UpdateCounter>("UpdateCounter", [](UpdateCounter&, ComponentParams&) {});
    }

    // Steps frames until the operation ends, recording the progress seen after each frame.
    std::vector<float> RunToEnd(SceneOperation& op, int maxFrames = 50)
    {
        std::vector<float> seen;
        // The frame limit keeps an operation that never ends from hanging the test, so callers
        // must still check IsDone. An operation that is already done gives an empty list.
        for (int i = 0; i < maxFrames && !op.IsDone(); ++i)
        {
            manager.Update(frame);
            seen.push_back(op.Progress());
        }
        return seen;
    }

    TestSupport::AssetFolder assets;
    ComponentRegistry registry;
    std::vector<std::string> log;
    // Declared after the folder, registry and log, so it is built from finished members and
    // destroyed before them. Scenes still open at that point can therefore write their destroy
    // entries safely into a living log.
    SceneManager manager{assets.Root(), registry};
    // The same values are passed to each Update; no test here depends on time moving forward.
    FrameTime frame{1.0f / 60.0f, 1.0f / 60.0f, 0.0f, 0.0f, 0};
};

// Covers the path forms a reference can take: "./OrderPoint" starts at the object itself,
// "../Seat2" at its parent, and "Floor/Body" at the roots of the scene. Seat2 and Body come after
// Seat1 in the file, so references can be resolved only once the objects they name have been
// built.
constexpr const char* FLOOR_SCENE = R"({
  // Comments are allowed in data files.
  "objects": [
    { "name": "Floor", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "children": [
        { "name": "Seats", "children": [
          { "name": "Seat1",
            "components": [ { "type": "SeatProbe", "orderPoint": "./OrderPoint", "body": "Floor/Body",
                              "neighbours": ["../Seat2", "Floor/Seats/Seat2"], "capacity": 3, "tint": "#FF0000" } ],
            "children": [ { "name": "OrderPoint", "position": [0, 0, 1] } ] },
          { "name": "Seat2", "active": false } ] },
        { "name": "Body", "components": [ { "type": "Animator", "bools": { "walk": true }, "defaultState": "Idle" } ] } ] },
    { "name": "Audio",
      "components": [ { "type": "AudioSource", "clip": "Ambient", "volume": 0.5, "loop": true, "playOnAwake": true },
                      { "type": "ParticleEffect", "duration": 2, "loop": true } ] }
  ]
})";
} // namespace

TEST_F(SceneFiles, LoadBuildsObjectsComponentsAndReferencesByPath)
{
    assets.WriteScene("Floor", FLOOR_SCENE);
    std::vector<std::string> loaded;
    // Subscribed before the load, because LoadScene opens the scene and announces it before it
    // returns.
    manager.SceneLoaded.Subscribe([&](Scene& s) { loaded.push_back(s.Name()); });

    Scene& scene = manager.LoadScene("Floor");
    EXPECT_EQ(loaded, std::vector<std::string>{"Floor"});
    EXPECT_EQ(manager.ActiveScene(), &scene);
    ASSERT_EQ(scene.Roots().size(), 2u);

    GameObject& floor = *scene.Find("Floor");
    EXPECT_EQ(floor.Layer(), 3);
    EXPECT_EQ(floor.GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(floor.GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(floor.GetTransform().Forward().x, 1.0f, 1e-5f); // yaw 90 turns +z into +x
    EXPECT_FALSE(scene.Find("Floor/Seats/Seat2")->ActiveSelf());
    EXPECT_TRUE(scene.Find("Floor/Seats/Seat1")->ActiveSelf());

    auto* seat = scene.Find("Floor/Seats/Seat1")->GetComponent<SeatProbe>();
    ASSERT_NE(seat, nullptr);
    // Proves the order of loading: objects and components first, then references, and Awake last.
    EXPECT_TRUE(seat->ReferencesSetBeforeAwake);
    EXPECT_EQ(seat->OrderPoint, &scene.Find("Floor/Seats/Seat1/OrderPoint")->GetTransform());
    EXPECT_EQ(seat->Body, scene.Find("Floor/Body")->GetComponent<Animator>());
    // The relative and the full path lead to the same object, and the list keeps both entries in
    // file order without merging them.
    EXPECT_EQ(seat->Neighbours,
              (std::vector<GameObject*>{scene.Find("Floor/Seats/Seat2"), scene.Find("Floor/Seats/Seat2")}));
    EXPECT_EQ(seat->Capacity, 3);
    // A colour written with six hex digits gets full opacity.
    EXPECT_EQ(seat->Tint, Color(1, 0, 0, 1));

    ASSERT_NE(seat->Body, nullptr);
    EXPECT_TRUE(seat->Body->GetBool("walk"));
    EXPECT_TRUE(seat->Body->IsInState("Idle"));
    auto* music = scene.Find("Audio")->GetComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Clip(), "Ambient");
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
    EXPECT_TRUE(music->Loop());
    EXPECT_TRUE(music->IsPlaying()); // played when the scene woke
    auto* effect = scene.Find("Audio")->GetComponent<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->Duration(), 2.0f);
    EXPECT_TRUE(effect->Loop());
}

namespace
{
// One faulty file with the error it must produce. What labels the case in test output, and Text is
// the whole file.
struct BrokenCase
{
    const char* What;
    const char* Text;
    // Must match exactly, unlike Message. List positions count from zero, so
    // "/objects/0/components/0/type" is the type of the first component of the first object.
    const char* JsonPath;
    const char* Message; // a fragment of the message
};

// Each text holds one fault, so the reported place is unambiguous. When something is missing, the
// path names where it should have stood: a component without a type is reported at its "type", and
// the text cut off after "[" at "/objects/0", the element that would come next. The layer
// 18446744073709551615 is 2^64 - 1 and must be refused before it is narrowed to an int. The
// SeatProbe cases work only with the fixture's registration.
const BrokenCase BROKEN_CASES[] = {
    {"unknown component", R"({"objects":[{"name":"A","components":[{"type":"Animatr"}]}]})",
     "/objects/0/components/0/type", "unknown component type 'Animatr'"},
    {"unknown parameter", R"({"objects":[{"name":"A","components":[{"type":"AudioSource","volum":0.5}]}]})",
     "/objects/0/components/0/volum", "unknown key 'volum'"},
    {"wrong value type", R"({"objects":[{"name":"A","components":[{"type":"AudioSource","volume":"loud"}]}]})",
     "/objects/0/components/0/volume", "expected a finite number"},
    {"value out of bounds", R"({"objects":[{"name":"A","components":[{"type":"AudioSource","volume":2}]}]})",
     "/objects/0/components/0/volume", "expected a number from 0 to 1, got 2"},
    {"component without type", R"({"objects":[{"name":"A","components":[{"clip":"x"}]}]})",
     "/objects/0/components/0/type", "required"},
    {"object without name", R"({"objects":[{"layer":1}]})", "/objects/0/name", "needs a name"},
    {"unknown object key", R"({"objects":[{"name":"A","positon":[0,0,0]}]})", "/objects/0/positon",
     "unknown key 'positon'"},
    {"short vector", R"({"objects":[{"name":"A","position":[1,2]}]})", "/objects/0/position",
     "expected an array of 3 numbers"},
    {"layer out of range", R"({"objects":[{"name":"A","layer":40}]})", "/objects/0/layer", "from 0 to 31, got 40"},
    {"layer beyond any integer", R"({"objects":[{"name":"A","layer":18446744073709551615}]})", "/objects/0/layer",
     "fits in 32 bits"},
    {"layer with a fraction", R"({"objects":[{"name":"A","layer":1.5}]})", "/objects/0/layer",
     "expected a whole number"},
    {"child not an object", R"({"objects":[{"name":"A","children":[{"name":"B"},5]}]})", "/objects/0/children/1",
     "expected a JSON object"},
    {"path to nowhere", R"({"objects":[{"name":"A","components":[{"type":"SeatProbe","orderPoint":"./Missing"}]}]})",
     "/objects/0/components/0/orderPoint", "no object at the path './Missing'"},
    {"path above the file", R"({"objects":[{"name":"A","components":[{"type":"SeatProbe","orderPoint":".."}]}]})",
     "/objects/0/components/0/orderPoint", "no object at the path '..'"},
    {"object without the component",
     R"({"objects":[{"name":"A","components":[{"type":"SeatProbe","orderPoint":".","body":"A"}]}]})",
     "/objects/0/components/0/body", "has no Engine::Animator"},
    {"path list with a number",
     R"({"objects":[{"name":"A","components":[{"type":"SeatProbe","orderPoint":".","neighbours":["A",3]}]}]})",
     "/objects/0/components/0/neighbours/1", "expected the path of an object"},
    {"not JSON", R"({"objects": [)", "/objects/0", "not valid JSON"},
    {"a number out of range", R"({"objects":[{"name":"A","position":[0,1e999,0]}]})", "/objects/0/position/1",
     "number overflow"},
    {"a key twice", R"({"objects":[{"name":"A","name":"B"}]})", "/objects/0/name", "appears twice"},
    {"no object list", R"({"object": []})", "/object", "unknown key 'object'"},
    {"object list missing", R"({})", "/objects", "missing"},
};
} // namespace

TEST_F(SceneFiles, BrokenFilesNameTheFileThePlaceAndWhatWasExpected)
{
    for (const BrokenCase& c : BROKEN_CASES)
    {
        SCOPED_TRACE(c.What);
        // The same file is overwritten for each case, so the manager has to read it afresh on each
        // load.
        assets.WriteScene("Broken", c.Text);
        try
        {
            manager.LoadScene("Broken");
            // Reached only when LoadScene did not throw. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded a broken file";
        }
        catch (const SceneFileError& e)
        {
            EXPECT_EQ(std::filesystem::path(e.File()).filename(), "Broken.json");
            EXPECT_EQ(e.JsonPath(), c.JsonPath);
            EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Broken.json"), std::string::npos);
        }
        // A failed load must not leave a half-built scene open.
        EXPECT_EQ(manager.SceneCount(), 0u);
        // The check has to find the same faults as the load, but returns them instead of throwing.
        EXPECT_NE(manager.CheckScene("Broken"), std::nullopt);
    }
}

TEST_F(SceneFiles, ABrokenAsyncLoadFailsItsOperationAndTheGameGoesOn)
{
    // An ordinary open scene with a counter, there to show that its behaviours keep updating while
    // the loads fail.
    Scene& start = manager.CreateScene("Start");
    auto& counter = start.CreateGameObject("Clock").AddComponent<UpdateCounter>();
    assets.WriteScene("Broken", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})");
    std::vector<std::string> failures;
    // LoadFailed belongs to the manager and reports both failures, while Completed below belongs
    // to a single operation.
    manager.LoadFailed.Subscribe([&](const std::string& error) { failures.push_back(error); });
    int completions = 0;

    auto broken = manager.LoadSceneAsync("Broken");
    auto missing = manager.LoadSceneAsync("Missing");
    broken->Completed.Subscribe([&] { ++completions; });
    // Update advances all pending operations, so these frames also move the missing load forward,
    // and the second call may find nothing left to do.
    RunToEnd(*broken);
    RunToEnd(*missing);

    EXPECT_TRUE(broken->IsDone());
    EXPECT_TRUE(broken->Failed());
    EXPECT_EQ(broken->GetScene(), nullptr);
    EXPECT_NE(broken->Error().find("Broken.json"), std::string::npos);
    EXPECT_NE(broken->Error().find("unknown component type 'Nope'"), std::string::npos);
    EXPECT_NE(missing->Error().find("Missing.json: cannot open the file"), std::string::npos);
    // The missing file fails on the first frame, the broken one once building reaches the fault.
    EXPECT_EQ(failures, (std::vector<std::string>{missing->Error(), broken->Error()}));
    // Completed is raised for a failed operation too, and exactly once. Code waiting on it must
    // look at Failed before using the scene.
    EXPECT_EQ(completions, 1);
    // Just the Start scene remains; neither failed load added one.
    EXPECT_EQ(manager.SceneCount(), 1u);
    EXPECT_GT(counter.Updates, 0);
}

TEST_F(SceneFiles, AsyncLoadSpreadsOverFramesAndReportsAtMostNinetyPercentUntilActivated)
{
    // Six objects built two per frame, so the bar has several steps to show.
    assets.WriteScene("Big", R"({"objects":[
      {"name":"A","components":[{"type":"LifeProbe"}],"children":[
        {"name":"B","components":[{"type":"LifeProbe"}]},{"name":"C","components":[{"type":"LifeProbe"}]}]},
      {"name":"D","components":[{"type":"LifeProbe"}],"children":[
        {"name":"E","components":[{"type":"LifeProbe"}]},{"name":"F","components":[{"type":"LifeProbe"}]}]}]})");
    // Must be set before the load runs. Six objects at two per frame take three frames of
    // building.
    manager.SetObjectsPerFrame(2);
    Scene* announced = nullptr;
    manager.SceneLoaded.Subscribe([&](Scene& s) { announced = &s; });

    auto op = manager.LoadSceneAsync("Big");
    EXPECT_FALSE(op->IsDone());
    // Requesting the load does no visible work; progress begins with the first Update.
    EXPECT_EQ(op->Progress(), 0.0f);
    std::vector<float> seen;
    // RunToEnd is not used here because the conditions below must hold after each unfinished
    // frame, not just at the end.
    for (int i = 0; i < 50 && !op->IsDone(); ++i)
    {
        manager.Update(frame);
        seen.push_back(op->Progress());
        if (!op->IsDone())
        {
            EXPECT_LE(op->Progress(), 0.9f);
            // Until activation the scene cannot be found by name, so other code never meets a
            // partly built scene.
            EXPECT_EQ(manager.GetSceneByName("Big"), nullptr);
            EXPECT_TRUE(log.empty()) << "woke before the scene was activated";
        }
    }

    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    // Progress may stand still but must never go backwards.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.back(), 1.0f);
    // The last frame but one rests at exactly 0.9: everything is built, and opening and waking the
    // scene takes the following frame.
    EXPECT_FLOAT_EQ(seen[seen.size() - 2], 0.9f);
    // Leaves out 0 and the resting point at 0.9, so it counts just the frames in which the bar
    // showed partial building.
    const auto moving = std::count_if(seen.begin(), seen.end(), [](float p) { return p > 0.0f && p < 0.9f; });
    EXPECT_GE(moving, 2);

    EXPECT_EQ(op->GetScene(), manager.GetSceneByName("Big"));
    EXPECT_EQ(announced, op->GetScene());
    // Objects wake in file order, each parent before its children and each subtree completely
    // before the next root.
    EXPECT_EQ(log, (std::vector<std::string>{"A:awake", "B:awake", "C:awake", "D:awake", "E:awake", "F:awake"}));
}

TEST_F(SceneFiles, UnloadTakesTheSceneOutThenDestroysItWhileAReloadTakesItsPlace)
{
    assets.WriteScene("Level", R"({"objects":[{"name":"Floor","components":[
      {"type":"LifeProbe"},{"type":"UpdateCounter"}]}]})");
    // Created first, so it is the active scene, and it is the one left to take over once the old
    // level goes.
    Scene& start = manager.CreateScene("Start");
    Scene& old = manager.LoadScene("Level");
    // Loading a second scene leaves Start active, so the level must be made active by hand for the
    // handover below to be tested.
    manager.SetActiveScene(old);
    auto& counter = *old.FindComponent<UpdateCounter>();
    // Drops the entry written when the level woke, leaving room for just what the unload adds.
    log.clear();
    std::vector<std::string> unloading;
    // Adds ":open" if the scene still counts as open when it is announced. The plain "Level"
    // expected below shows that it had already been taken out by then.
    manager.SceneUnloading.Subscribe([&](Scene& s)
                                     { unloading.push_back(s.Name() + (manager.IsOpen(s) ? ":open" : "")); });

    // The same level again over the one going away, as a renovation on the last level does.
    auto unload = manager.UnloadSceneAsync(old);
    auto reload = manager.LoadSceneAsync("Level");
    // A second request does not join the first: it returns an operation of its own that has
    // already failed.
    EXPECT_TRUE(manager.UnloadSceneAsync(old)->Failed()); // already going
    EXPECT_EQ(unload->Progress(), 0.0f);

    // The first frame only detaches the scene. It is no longer open or active, but its objects
    // still exist, which is why the counter can still be read.
    manager.Update(frame);
    EXPECT_FALSE(unload->IsDone());
    EXPECT_FLOAT_EQ(unload->Progress(), 0.5f);
    EXPECT_FALSE(manager.IsOpen(old));
    EXPECT_EQ(manager.ActiveScene(), &start);
    EXPECT_EQ(counter.Updates, 0); // out of the open scenes before the behaviours ran
    EXPECT_TRUE(log.empty());

    // The second frame destroys the scene, so old and counter must not be used from here on.
    manager.Update(frame);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(unload->Failed());
    EXPECT_EQ(unload->Progress(), 1.0f);
    EXPECT_EQ(unloading, std::vector<std::string>{"Level"});
    // No awake entry follows yet: the reloaded level is still not activated when the old one is
    // destroyed.
    EXPECT_EQ(log, std::vector<std::string>{"Floor:destroy"});

    RunToEnd(*reload);
    ASSERT_TRUE(reload->IsDone());
    EXPECT_EQ(manager.SceneCount(), 2u);
    // Both scenes share a name, so this shows that the lookup finds the new one and not the one it
    // replaced.
    EXPECT_EQ(manager.GetSceneByName("Level"), reload->GetScene());
}

TEST_F(SceneFiles, SearchesEveryOpenSceneAndNewScenesOpenAfterTheActiveOne)
{
    Scene& first = manager.CreateScene("First");
    Scene& second = manager.CreateScene("Second");
    EXPECT_EQ(manager.ActiveScene(), &first);
    GameObject& hidden = second.CreateGameObject("Hidden");
    hidden.SetActive(false);
    Animator& inactive = hidden.AddComponent<Animator>();
    // By default the search passes over components on inactive objects; the flag in the next call
    // includes them.
    EXPECT_EQ(manager.FindObjectOfType<Animator>(), nullptr);
    EXPECT_EQ(manager.FindObjectOfType<Animator>(true), &inactive);
    Animator& shown = first.CreateGameObject("Shown").AddComponent<Animator>();
    std::vector<Animator*> all;
    manager.FindObjectsOfType(all, true);
    // Results follow the order of the open scenes, not the order of creation: the Animator in
    // Second was added first but comes last.
    EXPECT_EQ(all, (std::vector<Animator*>{&shown, &inactive}));

    manager.SetActiveScene(second);
    EXPECT_EQ(manager.ActiveScene(), &second);
    // Built directly and not through the manager, so it is not among the open scenes. Activating
    // it throws, whereas unloading it reports the problem through a failed operation.
    Scene stray("Stray");
    EXPECT_THROW(manager.SetActiveScene(stray), std::invalid_argument);
    EXPECT_TRUE(manager.UnloadSceneAsync(stray)->Failed());
}

TEST_F(SceneFiles, CheckingASceneBuildsItWithoutOpeningOrWakingIt)
{
    assets.WriteScene("Level", R"({"objects":[{"name":"Floor","components":[{"type":"LifeProbe"}]}]})");
    // An empty result means the file has no fault.
    EXPECT_EQ(manager.CheckScene("Level"), std::nullopt);
    EXPECT_EQ(manager.SceneCount(), 0u);
    // The probe would log both waking and destruction, so an empty log shows that the trial scene
    // went through neither hook.
    EXPECT_TRUE(log.empty());
}
