/*
 * Checks the container that creates a game's managers, connects them and runs their lifecycle.
 * Bind creates an object or BindInstance takes one from outside, Build injects and initialises
 * them, Tick runs each frame, and destruction disposes before it destroys. A level's container is
 * given the project's as its parent and must go first. Small helper classes record calls or
 * resolve each other, so the tests can compare order, visibility and failure handling.
 */
#include "Engine/Container.h"
#include "Engine/Clock.h"
#include "Engine/LogCapture.h"
#include "Engine/TaskOwner.h"
#include "Engine/TaskScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
using Journal = std::vector<std::string>;

// Every test binding writes what happens to it into one journal, so orders can be compared.
class Journaled
{
public:
    Journaled(Journal& journal, std::string name) : _journal(&journal), _name(std::move(name)) {}
    // Runs after the derived destructors, while the journal pointer and the name are still members
    // in place, so the entry can be written.
    virtual ~Journaled() { Write("destroy"); }
    void Write(const std::string& what) const { _journal->push_back(what + " " + _name); }
    const std::string& Name() const { return _name; }

private:
    // Not owned: the tests declare the journal before their containers, so that it outlives the
    // entries written during teardown.
    Journal* _journal;
    std::string _name;
};

class Plain : public Journaled
{
public:
    using Journaled::Journaled;
};

class Initialized : public Journaled, public IInitializable
{
public:
    using Journaled::Journaled;
    void Initialize() override { Write("init"); }
};

class Ticked : public Journaled, public ITickable
{
public:
    using Journaled::Journaled;
    void Tick() override { Write("tick"); }
};

class Everything : public Journaled, public IInitializable, public ITickable, public IDisposable
{
public:
    using Journaled::Journaled;
    void Initialize() override { Write("init"); }
    void Tick() override { Write("tick"); }
    void Dispose() override { Write("dispose"); }
};

class Disposed : public Journaled, public IDisposable
{
public:
    using Journaled::Journaled;
    void Dispose() override { Write("dispose"); }
};

// Distinct types for one container: a binding is found by its type.
template <int N, typename Base> class Named : public Base
{
public:
    using Base::Base;
};
} // namespace

TEST(Container, LifecyclesRunInBindingOrderAcrossTheProjectAndTheLevel)
{
    Journal journal;
    Container project;
    project.Bind<Named<0, Initialized>>(journal, "analytics");
    project.Bind<Named<1, Everything>>(journal, "pacing");
    project.Build();

    {
        // Scoped so that the level is torn down while the project lives on and can tick once more.
        Container level(project);
        level.Bind<Named<2, Initialized>>(journal, "seats");
        level.Bind<Named<3, Everything>>(journal, "cashiers");
        level.Bind<Named<4, Ticked>>(journal, "customers");
        level.Bind<Named<5, Plain>>(journal, "wallet");
        level.Bind<Named<6, Disposed>>(journal, "renovate");
        level.Bind<Named<7, Everything>>(journal, "tutorial");
        level.Tick(); // nothing runs before the level is built
        level.Build();
        project.Tick();
        level.Tick();
        EXPECT_TRUE(level.IsInitialized());
    }
    project.Tick();

    // Disposal follows binding order and is complete before the first destruction, which goes in
    // reverse. A manager can therefore still use the others while it disposes. The project's own
    // teardown is missing because the comparison comes before it.
    const Journal expected = {
        "init analytics",    "init pacing",      "init seats",       "init cashiers",    "init tutorial",
        "tick pacing",       "tick cashiers",    "tick customers",   "tick tutorial",    "dispose cashiers",
        "dispose renovate",  "dispose tutorial", "destroy tutorial", "destroy renovate", "destroy wallet",
        "destroy customers", "destroy cashiers", "destroy seats",    "tick pacing",
    };
    EXPECT_EQ(journal, expected);
}

namespace
{
class TutorialManager;

// Asks a binding made after it, as the tips ask the tutorial whether tips are allowed.
class TipsManager : public IInitializable
{
public:
    // Inject belongs to no interface: the container calls it on types that have it. It runs during
    // Build, when later bindings already exist, so asking for one of them works.
    void Inject(Container& container) { _tutorial = &container.Resolve<TutorialManager>(); }
    void Initialize() override;
    bool AllowedAtInitialize = false;

private:
    TutorialManager* _tutorial = nullptr;
};

class TutorialManager : public IInitializable
{
public:
    void Inject(Container& container) { Tips = &container.Resolve<TipsManager>(); }
    void Initialize() override { Step = 4; }
    // Step is 0 until Initialize sets it to 4, so the answer tells whether the tutorial was
    // initialised yet.
    bool TipsAllowed() const { return Step > 3; }
    TipsManager* Tips = nullptr;
    int Step = 0;
};

// Defined down here because it calls into TutorialManager, which is only declared where
// TipsManager is written.
void TipsManager::Initialize() { AllowedAtInitialize = _tutorial->TipsAllowed(); }

// A project service the level reaches through its parent.
class Analytics
{
public:
    int Events = 0;
};

class OrdersManager
{
public:
    void Inject(Container& container) { analytics = &container.Resolve<Analytics>(); }
    Analytics* analytics = nullptr;
};
} // namespace

TEST(Container, BindingsReachBindingsMadeAfterThemAndTheParentsBindings)
{
    Container project;
    Analytics& analytics = project.Bind<Analytics>();
    project.Build();

    Container level(project);
    TipsManager& tips = level.Bind<TipsManager>();
    level.Bind<OrdersManager>();
    TutorialManager& tutorial = level.Bind<TutorialManager>();
    level.Build();

    EXPECT_EQ(tutorial.Tips, &tips);
    // The tips were initialised before the tutorial: they saw it injected but not yet initialised.
    EXPECT_FALSE(tips.AllowedAtInitialize);
    EXPECT_TRUE(tutorial.TipsAllowed());
    // Orders resolved through the level, which has no Analytics of its own, and must hold the
    // project's very object, not a second one.
    EXPECT_EQ(level.Resolve<OrdersManager>().analytics, &analytics);
    EXPECT_EQ(&level.Resolve<Analytics>(), &analytics);
    EXPECT_EQ(project.TryResolve<TipsManager>(), nullptr); // a parent never sees its children
}

namespace
{
class ISavable
{
public:
    virtual ~ISavable() = default;
    virtual std::string Key() const = 0;
};

class Saved : public ISavable, public IInitializable
{
public:
    explicit Saved(std::string key) : _key(std::move(key)) {}
    std::string Key() const override { return _key; }
    void Initialize() override { Initialized = true; }
    bool Initialized = false;

private:
    std::string _key;
};

class SceneView : public IInitializable
{
public:
    // Counts destructions in an int owned by the test, which can still be read once the object is
    // gone.
    explicit SceneView(int& destroyed) : _destroyed(&destroyed) {}
    ~SceneView() override { ++*_destroyed; }
    void Inject(Container& container) { Container = &container; }
    void Initialize() override { Initialized = true; }
    Engine::Container* Container = nullptr;
    bool Initialized = false;

private:
    int* _destroyed;
};
} // namespace

TEST(Container, BindingsAreFoundUnderTheInterfacesNamedForThem)
{
    Container project;
    project.Bind<Named<0, Saved>>("project").As<ISavable>();
    project.Build();
    Container level(project);
    level.Bind<Named<1, Saved>>("seats").As<ISavable>();
    // No As here, so it can be resolved by its own type but is left out when the savables are
    // collected.
    level.Bind<Named<2, Saved>>("unsaved");
    level.Bind<Named<3, Saved>>("cashiers").As<ISavable, IInitializable>();
    level.Build();

    std::vector<std::string> keys;
    for (ISavable* s : level.ResolveAll<ISavable>())
        keys.push_back(s->Key());
    // The parent's bindings come before the level's own, and each group keeps its binding order.
    EXPECT_EQ(keys, (std::vector<std::string>{"project", "seats", "cashiers"}));
    // Only "cashiers" names IInitializable in As. The next check shows that "unsaved" was
    // initialised all the same: the lifecycle follows what a type implements, As only what it can
    // be found under.
    EXPECT_EQ(level.ResolveAll<IInitializable>().size(), 1u);
    EXPECT_TRUE((level.Resolve<Named<2, Saved>>().Initialized));
    ISavable& projectSavable = project.Resolve<Named<0, Saved>>();
    EXPECT_EQ(&project.Resolve<ISavable>(), &projectSavable);
}

TEST(Container, AnInstanceBoundFromOutsideJoinsTheLifecycleButIsNotDestroyed)
{
    int destroyed = 0;
    SceneView camera(destroyed);
    {
        Container level;
        level.BindInstance(camera);
        level.Build();
        EXPECT_EQ(camera.Container, &level);
        EXPECT_TRUE(camera.Initialized);
        EXPECT_EQ(&level.Resolve<SceneView>(), &camera);
    }
    // The camera lives on the test's stack; a container that destroyed it would make this 1 and
    // the object would be destroyed twice.
    EXPECT_EQ(destroyed, 0);
}

namespace
{
class Failing : public ITickable, public IDisposable
{
public:
    void Tick() override { throw std::runtime_error("tick failed"); }
    void Dispose() override { throw std::runtime_error("dispose failed"); }
};

class FailingInit : public IInitializable
{
public:
    void Initialize() override { throw std::runtime_error("init failed"); }
};
} // namespace

TEST(Container, ATickOrDisposeThatThrowsIsLoggedAndTheRestRun)
{
    Journal journal;
    LogCapture capture;
    {
        Container level;
        // Bound first, so its exceptions come before the other manager's turn and would cut it off
        // if they escaped.
        level.Bind<Failing>();
        level.Bind<Everything>(journal, "after");
        level.Build();
        level.Tick();
        EXPECT_TRUE(capture.Contains(LogType::Exception, "tick failed"));
    }
    // Dispose runs from the container's destructor, where an escaping exception would end the
    // process; it has to be caught and logged there.
    EXPECT_TRUE(capture.Contains(LogType::Exception, "dispose failed"));
    EXPECT_EQ(capture.Count(LogType::Exception), 2u);
    EXPECT_EQ(journal, (Journal{"init after", "tick after", "dispose after", "destroy after"}));
}

TEST(Container, MisuseIsRefusedWithTheTypeNamed)
{
    Container project;
    project.Bind<Named<0, Saved>>("a").As<ISavable>();
    project.Bind<Named<1, Saved>>("b").As<ISavable>();
    Container level(project);

    // Returns the exception's text, or a phrase that contains none of the searched words, so a
    // call that does not throw fails the check.
    const auto message = [](auto&& call) -> std::string
    {
        try
        {
            call();
        }
        catch (const std::exception& e)
        {
            return e.what();
        }
        return "nothing thrown";
    };
    EXPECT_NE(message([&] { (void)level.Resolve<Analytics>(); }).find("nothing is bound as"), std::string::npos);
    EXPECT_NE(message([&] { (void)level.Resolve<Analytics>(); }).find("Analytics"), std::string::npos);
    // Both candidates sit in the parent: an ambiguous interface is an error there too, and no
    // first match is picked.
    EXPECT_NE(message([&] { (void)level.Resolve<ISavable>(); }).find("2 bindings"), std::string::npos);
    EXPECT_EQ(level.TryResolve<Analytics>(), nullptr);

    Analytics shared;
    level.BindInstance(shared);
    EXPECT_THROW(level.BindInstance(shared), std::logic_error);
    level.Build();
    // Building happens once and closes the list: a later binding would have missed injection and
    // initialisation.
    EXPECT_THROW(level.Build(), std::logic_error);
    EXPECT_THROW(level.Bind<OrdersManager>(), std::logic_error);

    Container broken;
    broken.Bind<FailingInit>();
    // Unlike a failing tick, a failing Initialize reaches the caller, and the container does not
    // report itself as initialised.
    EXPECT_THROW(broken.Build(), std::runtime_error);
    EXPECT_FALSE(broken.IsInitialized());
}

namespace
{
// Lends out a seat and wants it back, even from a routine that is torn down mid-wait.
class SeatLender : public IInitializable
{
public:
    class Lease
    {
    public:
        explicit Lease(SeatLender& lender) : _lender(&lender) { ++_lender->Lent; }
        // A copy would hand the same seat back twice and leave the count too low.
        Lease(const Lease&) = delete;
        ~Lease() { --_lender->Lent; }

    private:
        SeatLender* _lender;
    };

    void Inject(Container& container) { _owner = &container.Resolve<TaskOwner>(); }
    void Initialize() override { _owner->Start(Visit()); }
    int Lent = 0;

private:
    Task<> Visit()
    {
        // Lives in the coroutine's frame, so destroying the suspended routine runs its destructor
        // and returns the seat without the delay ending.
        Lease lease(*this);
        co_await Delay(60.0);
    }

    TaskOwner* _owner = nullptr;
};
} // namespace

// The routine's lease points into the lender, so the routine has to end first. Destruction in
// reverse order alone would not do: TaskOwner is bound ahead of SeatLender and would be destroyed
// after it. The routines must therefore be ended before the managers are destroyed.
TEST(Container, ALevelsRoutinesEndBeforeItsManagersAreTornDown)
{
    Clock clock;
    TaskScheduler scheduler(clock);
    Container project;
    project.Bind<TaskOwner>(scheduler);
    project.Build();
    // Held by pointer so that the teardown can be triggered in mid-test, with the scheduler still
    // there to inspect.
    auto level = std::make_unique<Container>(project);
    TaskOwner& levelRoutines = level->Bind<TaskOwner>(scheduler);
    SeatLender& lender = level->Bind<SeatLender>();
    level->Build();
    // Starting the routine runs it up to its first wait, so the seat is already lent when Build
    // returns. The clock is not advanced, so the 60 seconds never pass.
    EXPECT_EQ(lender.Lent, 1);
    EXPECT_EQ(levelRoutines.RunningCount(), 1u);
    EXPECT_EQ(project.Resolve<TaskOwner>().RunningCount(), 0u); // the level's own owner was found
    // The lease hands the seat back while the lender still exists; the sanitizer would see otherwise.
    level.reset();
    // The cancelled delay must also leave the scheduler, or a later update could resume a
    // destroyed routine.
    EXPECT_EQ(scheduler.WaitingCount(), 0u);
}
