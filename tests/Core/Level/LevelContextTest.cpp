/*
 * Follows a level's container from the loading of its scene to its end: the order in which it is
 * installed, initialised, ticked and disposed, when it saves, and which scenes are refused. A
 * ProbeInstaller placed in the test scenes binds small objects that write to a shared Journal, and
 * the tests compare its lines to prove the order. The first test puts host, project and
 * LevelContext together by hand to control their lifetimes; the others let TestGame create levels
 * as scenes load. The Journal is declared before whatever writes to it, because lines are still
 * added during teardown.
 */
#include "Core/Level/LevelContext.h"
#include "Common/IInstaller.h"
#include "Common/ProjectInstaller.h"
#include "Core/Level/CustomerView.h"
#include "Core/Level/ISaveGame.h"
#include "Data/Currency.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameHost.h"
#include "Engine/LogCapture.h"
#include "Engine/ManualWallClock.h"
#include "Engine/SeededGuidGenerator.h"
#include "Engine/TaskOwner.h"
#include "Engine/Wait.h"
#include "Support/TestAssets.h"
#include "Support/TestGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Engine;
using Core::Level::LevelContext;
using TestSupport::TestGame;

namespace
{
constexpr double FRAME = TestGame::FRAME;

struct Journal
{
    std::vector<std::string> Lines;
    void Add(std::string line) { Lines.push_back(std::move(line)); }
    // start is a size taken earlier. Lines are only ever appended, so it stays a valid position.
    std::vector<std::string> Since(std::size_t start) const { return {Lines.begin() + start, Lines.end()}; }
    // Gives Lines.size() for a line that is not there. Tests therefore assert that the index is
    // below the size before they compare it with another.
    std::size_t IndexOf(const std::string& line) const
    {
        return static_cast<std::size_t>(std::find(Lines.begin(), Lines.end(), line) - Lines.begin());
    }
};

// A manager that notes each step of its lifetime. In Dispose it reads an object of its scene,
// which AddressSanitizer reports if the scene were gone by then.
class Probe : public IInitializable, public ITickable, public IDisposable
{
public:
    // The witness is borrowed and may be null, in which case the dispose line names no object.
    Probe(Journal& journal, std::string name, const GameObject* witness = nullptr)
        : _journal(journal), _name(std::move(name)), _witness(witness)
    {
    }
    void Initialize() override { _journal.Add(_name + " init"); }
    void Tick() override { _journal.Add(_name + " tick"); }
    void Dispose() override
    {
        _journal.Add(_name + " dispose" + (_witness != nullptr ? " beside " + _witness->Name() : std::string()));
    }

private:
    Journal& _journal;
    std::string _name;
    const GameObject* _witness;
};

// A routine of the level: notes every frame it runs, and when its frame is destroyed.
struct EndNote
{
    Journal& Notes;
    // The loop in EveryFrame never returns, so this line appears only when the routine is
    // destroyed from outside while it waits.
    ~EndNote() { Notes.Add("routine ended"); }
};

// The coroutine keeps a reference to the journal across its suspensions, so the journal must
// outlive the task.
Task<> EveryFrame(Journal& journal)
{
    const EndNote note{journal};
    while (true)
    {
        // Waiting comes before noting, so starting the routine writes no line; the first one needs
        // a frame to pass.
        co_await NextFrame();
        journal.Add("routine");
    }
}

// Starts that routine on the level's own owner when the level initialises.
class RoutineStarter : public IInitializable
{
public:
    explicit RoutineStarter(Journal& journal) : _journal(journal) {}
    // Must run before Initialize, which uses _owner without a check. Which owner it gets depends
    // on the container passed in, here the level's.
    void Inject(Container& container) { _owner = &container.Resolve<TaskOwner>(); }
    // The task is handed to the owner, so its life ends with that owner and not with this object.
    void Initialize() override { _owner->Start(EveryFrame(_journal)); }

private:
    Journal& _journal;
    TaskOwner* _owner = nullptr;
};

// Counts into an integer of the test, so the total can still be read after the level and this
// object are gone.
class CountingSave : public Core::Level::ISaveGame
{
public:
    explicit CountingSave(int& saves) : _saves(saves) {}
    void SaveGame() override { ++_saves; }

private:
    int& _saves;
};

// Stands in the user interface's slot: notes which of the other installers had bound already,
// then binds a probe, the routine and, when asked, a save.
class ProbeInstaller : public Component, public Common::IInstaller
{
public:
    // Both are filled in by the registration below. Notes must be set before InstallBindings,
    // which follows it unchecked; a null Saves means the level gets no save at all.
    Journal* Notes = nullptr;
    int* Saves = nullptr;

    void InstallBindings(Container& container) override
    {
        // Uses one binding as the sign of each installer: the customer pool for the persistent
        // one, the currency for the level's. An unbound type resolves to null, so the answers show
        // who has run by now.
        const bool persistent = container.TryResolve<Core::Level::CustomerView::Pool>() != nullptr;
        const bool level = container.TryResolve<Data::Currency>() != nullptr;
        Notes->Add(std::string("ui installs after persistent: ") + (persistent ? "yes" : "no") +
                   ", after level: " + (level ? "yes" : "no"));
        // The witness is the object that carries this installer. Its name, "Probe", is what the
        // dispose line ends with.
        container.Bind<Probe>(*Notes, "ui", &Owner());
        container.Bind<RoutineStarter>(*Notes);
        if (Saves != nullptr)
            container.Bind<CountingSave>(*Saves).As<Core::Level::ISaveGame>();
    }
};

// The returned function holds the journal by reference and the counter by pointer, and passes both
// to each ProbeInstaller that gets configured. Both must outlive the game that uses the registry.
std::function<void(ComponentRegistry&)> RegisterProbe(Journal& journal, int* saves = nullptr)
{
    return [&journal, saves](ComponentRegistry& registry)
    {
        registry.Register<ProbeInstaller>("ProbeInstaller",
                                          [&journal, saves](ProbeInstaller& probe, ComponentParams&)
                                          {
                                              probe.Notes = &journal;
                                              probe.Saves = saves;
                                          });
    };
}
} // namespace

TEST(LevelContext, InitialisesAfterTheProjectAndTicksAfterItBeforeTheRoutines)
{
    Journal journal;
    ComponentRegistry registry;
    Common::Game::RegisterComponents(registry);
    RegisterProbe(journal)(registry);
    GameHost host({.AssetsFolder = PETSHOP_TEST_DATA_DIR}, registry);
    TestSupport::TempFolder data;
    Application::Settings settings;
    settings.DataPath = data.Path();
    Application application(settings);
    PlayerPrefs prefs(application);
    ManualWallClock wallClock;
    SeededGuidGenerator guids(1);
    Container project;
    Common::ProjectInstaller({host, Random::Shared(), application, prefs, wallClock, guids}, {})
        .InstallBindings(project);
    project.Bind<Probe>(journal, "project");
    project.Build();
    // The project joins the runtime before the level exists, and the frames compared below run in
    // the same order: project first, then level.
    host.GetRuntime().AddContainer(project);
    Scene& scene = host.Scenes().LoadScene("ProbeLevel");

    {
        // Lives only to the end of this block, while the scene stays loaded. Its teardown can thus
        // be observed with the witness object still in place.
        LevelContext level(scene, project, host.GetRuntime());
        EXPECT_EQ(journal.Lines, (std::vector<std::string>{
                                     "project init", "ui installs after persistent: yes, after level: no", "ui init"}));
        // The level's routines are its own, not the project's.
        EXPECT_NE(&level.GetContainer().Resolve<TaskOwner>(), &project.Resolve<TaskOwner>());

        // This frame is left out of the comparison. The three after it must each give exactly the
        // same three lines.
        host.Step(FRAME);
        for (int frame = 0; frame < 3; ++frame)
        {
            const std::size_t start = journal.Lines.size();
            host.Step(FRAME);
            EXPECT_EQ(journal.Since(start), (std::vector<std::string>{"project tick", "ui tick", "routine"}));
        }
    }

    // Gone with the level: the routine ended before the level's bindings were disposed, and
    // neither runs again; the project goes on.
    ASSERT_LT(journal.IndexOf("routine ended"), journal.Lines.size());
    // The routine has to end first, because it may still use what the level has bound.
    EXPECT_LT(journal.IndexOf("routine ended"), journal.IndexOf("ui dispose beside Probe"));
    const std::size_t start = journal.Lines.size();
    host.Step(FRAME);
    host.Step(FRAME);
    // Only the project's line is left in both frames, so neither the level's tick nor its routine
    // is still registered with the host.
    EXPECT_EQ(journal.Since(start), (std::vector<std::string>{"project tick", "project tick"}));
    // Disposed by hand while the journal and the host are still alive.
    project.Dispose();
}

TEST(LevelContext, ALevelSceneHasItsContainerFromItsLoadToItsUnload)
{
    Journal journal;
    TestGame test(RegisterProbe(journal));
    Common::Game& game = test.Game();
    EXPECT_EQ(game.CurrentLevel(), nullptr);

    Scene& lobby = test.Load("Lobby");
    // A scene without a level is no error: the lookup gives null.
    EXPECT_EQ(game.FindLevel(lobby), nullptr);

    Scene& scene = test.Load("ProbeLevel");
    ASSERT_NE(game.FindLevel(scene), nullptr);
    EXPECT_EQ(game.CurrentLevel(), game.FindLevel(scene));
    test.Frames(2);
    EXPECT_EQ(std::count(journal.Lines.begin(), journal.Lines.end(), "ui tick"), 2);
    EXPECT_EQ(std::count(journal.Lines.begin(), journal.Lines.end(), "routine"), 2);

    test.Unload(scene);
    EXPECT_EQ(game.CurrentLevel(), nullptr);
    ASSERT_LT(journal.IndexOf("routine ended"), journal.Lines.size());
    EXPECT_LT(journal.IndexOf("routine ended"), journal.IndexOf("ui dispose beside Probe"));
    // No probe is bound in the project in this test, so three frames without a single line mean
    // that nothing of the level runs on.
    const std::size_t start = journal.Lines.size();
    test.Frames(3);
    EXPECT_EQ(journal.Since(start), std::vector<std::string>{});
}

TEST(LevelContext, PausingAndQuittingSaveTheLevelWhileResumingDoesNot)
{
    Journal journal;
    int saves = 0;
    TestGame test(RegisterProbe(journal, &saves));
    Application& application = test.Game().GetApplication();
    Scene& scene = test.Load("ProbeLevel");

    // Saves is the running total after the step, not the number the step adds. That is why
    // "resume" repeats the 1, and why the steps must run in this order.
    struct Step
    {
        const char* What;
        std::function<void()> Do;
        int Saves;
    };
    const std::vector<Step> steps = {
        {"pause", [&] { application.NotifyPause(true); }, 1},
        {"resume", [&] { application.NotifyPause(false); }, 1},
        {"pause again", [&] { application.NotifyPause(true); }, 2},
        {"quit", [&] { application.NotifyQuit(); }, 3},
    };
    for (const Step& step : steps)
    {
        step.Do();
        EXPECT_EQ(saves, step.Saves) << step.What;
    }

    // An unloaded level saves no more.
    application.NotifyPause(false);
    // The resume just before makes the pause that follows a real change of state, so the total
    // staying at 3 is due to the unload.
    test.Unload(scene);
    application.NotifyPause(true);
    EXPECT_EQ(saves, 3);
}

TEST(LevelContext, ALevelWithoutASaveIgnoresPauses)
{
    TestGame test;
    test.Load("TestLevel");
    const LogCapture log;
    // The capture begins after the load, so an entry could come only from the pause or the quit.
    // With no save bound, both must pass without a message.
    test.Game().GetApplication().NotifyPause(true);
    test.Game().GetApplication().NotifyQuit();
    EXPECT_TRUE(log.Entries().empty());
}

TEST(LevelContext, InstallersThatCannotMakeALevelAreReportedAndLeaveNoLevel)
{
    TestSupport::TestAssets assets;
    // A floor whose customers come from a template without a CustomerView.
    assets.WriteTemplate("Plain", R"({ "name": "Plain" })");
    std::string plainFloor = TestSupport::TestAssets::TestTemplate("TestFloor");
    // 14 is the length of the name with its two quotes: 12 + 2. If the template no longer held
    // that text, find would give npos and replace would throw, so the case cannot silently test an
    // unchanged floor.
    plainFloor.replace(plainFloor.find("\"TestCustomer\""), 14, "\"Plain\"");
    assets.WriteTemplate("PlainFloor", plainFloor);
    const std::string probe = R"({ "name": "Probe", "components": [ { "type": "ProbeInstaller" } ] })";
    const std::string persistent = R"({ "name": "Extra", "components": [ { "type": "PersistentInstaller",
        "customerTemplate": "TestCustomer", "boxTemplate": "TestBox" } ] })";
    // Expected lists fragments that must all occur in one and the same message.
    struct Case
    {
        const char* Scene;
        std::string Objects;
        std::vector<std::string> Expected;
    };
    // TestFloor brings its own persistent installer, so adding another makes two. The first two
    // scenes leave the floor out and so lack an installer, and the last has them all but a
    // customer template that cannot be used.
    const std::vector<Case> cases = {
        {"ProbeOnlyLevel", probe, {"no PersistentInstaller"}},
        {"PersistentOnlyLevel", persistent, {"no LevelInstaller"}},
        {"TwoPersistentLevel", R"({ "template": "TestFloor" }, )" + persistent, {"more than one PersistentInstaller"}},
        {"TwoProbesLevel",
         R"({ "template": "TestFloor" }, )" + probe + ", " + probe,
         {"more than one user interface installer"}},
        {"PlainCustomersLevel",
         R"({ "template": "PlainFloor" })",
         {"Plain.json", "expected a CustomerView on the root object"}},
    };
    // All scenes are written before the game is started on this folder.
    for (const Case& c : cases)
        assets.WriteScene(c.Scene, R"({ "objects": [ )" + c.Objects + " ] }");

    Journal journal;
    TestGame test(RegisterProbe(journal), assets.Root());
    for (const Case& c : cases)
    {
        // A new capture for each scene keeps the count of one exception, and the first entry read
        // below, to that scene alone.
        const LogCapture log;
        Scene& scene = test.Load(c.Scene);
        EXPECT_EQ(test.Game().FindLevel(scene), nullptr) << c.Scene;
        // An assertion that stops the test, since front() on an empty list would be undefined.
        ASSERT_EQ(log.Count(LogType::Exception), 1u) << c.Scene;
        const std::string& message = log.Entries().front().Message;
        EXPECT_NE(message.find(std::string("level scene '") + c.Scene + "'"), std::string::npos) << message;
        for (const std::string& expected : c.Expected)
            EXPECT_NE(message.find(expected), std::string::npos) << message;
        test.Unload(scene);
    }
    // Nothing of a level that could not be made was left running.
    test.Frames(2);
    // Counts over the whole journal, so a probe that ticked briefly while one of the scenes was
    // loaded would show up too.
    EXPECT_EQ(std::count(journal.Lines.begin(), journal.Lines.end(), "ui tick"), 0);
    EXPECT_EQ(std::count(journal.Lines.begin(), journal.Lines.end(), "routine"), 0);
}
