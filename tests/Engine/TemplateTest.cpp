/*
 * Checks templates, JSON objects that are copied into scenes, from reading and copying to the
 * messages for broken ones. The fixture registers three probe components and writes one customer
 * template; copies are then made by Instantiate, by a scene file, or by a component that fills
 * itself in Awake. Probes append their Awake and OnDestroy calls to one shared log, which gives
 * both the order of waking and how often it happened. The registered readers have to set a probe's
 * fields before its Awake runs.
 */
#include "Engine/Template.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/SceneFileError.h"
#include "Engine/SceneManager.h"

#include "Support/AssetFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace
{
struct LifeProbe : Component
{
    // Has to be set before Awake or OnDestroy runs, as both use it unchecked. The registered
    // reader does so for parsed components; a probe added by code needs it set by hand.
    std::vector<std::string>* Log = nullptr;
    void Awake() override { Log->push_back(Owner().Name() + ":awake"); }
    void OnDestroy() override { Log->push_back(Owner().Name() + ":destroy"); }
};

// Checks in Awake that its reference is set and leads into its own copy, whose every part exists.
struct HandsProbe : Component
{
    Transform* Hands = nullptr;
    bool CompleteAtAwake = false;
    void Awake() override
    {
        // A reference left pointing into the template or another copy would fail IsChildOf. Asking
        // for the LifeProbe goes one step further and shows that the object at the far end already
        // has its components.
        CompleteAtAwake =
            Hands != nullptr && Hands->IsChildOf(GetTransform()) && Hands->Owner().GetComponent<LifeProbe>() != nullptr;
    }
};

// Fills itself with copies of a template when it wakes, as the game's pools do.
struct PoolProbe : Component
{
    const Template* Item = nullptr;
    int Count = 0;
    // Makes objects during Awake, so they can appear while the scene is still waking others. With
    // Count at 0 the loop is skipped and Item is not touched.
    void Awake() override
    {
        for (int i = 0; i < Count; ++i)
            Item->Instantiate(Owner());
    }
};

// "./Body/Hands" starts at the object carrying the component, so it finds each copy's own Hands
// whatever the copy is called. All three objects carry a LifeProbe, which makes three log entries
// per woken copy.
constexpr const char* CUSTOMER = R"({
  "name": "Customer",
  "components": [ { "type": "LifeProbe" }, { "type": "HandsProbe", "hands": "./Body/Hands" } ],
  "children": [
    { "name": "Body", "position": [0, 1, 0], "components": [ { "type": "LifeProbe" } ],
      "children": [ { "name": "Hands", "components": [ { "type": "LifeProbe" } ] } ] } ]
})";

class Templates : public ::testing::Test
{
protected:
    Templates()
    {
        registry.Register<LifeProbe>("LifeProbe", [this](LifeProbe& probe, ComponentParams&) { probe.Log = &log; });
        registry.Register<HandsProbe>("HandsProbe", [](HandsProbe& probe, ComponentParams& params)
                                      { params.Reference("hands", probe.Hands); });
        registry.Register<PoolProbe>("PoolProbe",
                                     [](PoolProbe& pool, ComponentParams& params)
                                     {
                                         pool.Item = params.GetTemplate("template");
                                         pool.Count = params.GetInt("count", 0, 0, 100);
                                     });
        assets.WriteTemplate("Customer", CUSTOMER);
    }

    TestSupport::AssetFolder assets;
    ComponentRegistry registry;
    // Declared before manager, which is therefore destroyed first: an OnDestroy that runs while
    // the manager is torn down still finds the log.
    std::vector<std::string> log;
    SceneManager manager{assets.Root(), registry};
};
} // namespace

TEST_F(Templates, EachCopyIsCompleteBeforeItsAwakeAndWakesRootFirst)
{
    Scene& scene = manager.CreateScene("Level");
    GameObject& pool = scene.CreateGameObject("Customers");
    const Template& customer = manager.Templates().Get("Customer");
    EXPECT_TRUE(log.empty()) << "checking the template woke or destroyed something";

    std::vector<GameObject*> copies;
    for (int i = 0; i < 3; ++i)
        copies.push_back(&customer.Instantiate(pool));

    const std::vector<std::string> oneCopy{"Customer:awake", "Body:awake", "Hands:awake"};
    // The same three names repeated, not three roots followed by their children: each Instantiate
    // wakes its whole copy before the next one is made.
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), oneCopy.begin(), oneCopy.end());
    EXPECT_EQ(log, expected);
    ASSERT_EQ(pool.Children().size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(pool.Children()[static_cast<std::size_t>(i)].get(), copies[static_cast<std::size_t>(i)]);
        auto* probe = copies[static_cast<std::size_t>(i)]->GetComponent<HandsProbe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_TRUE(probe->CompleteAtAwake);
        EXPECT_EQ(copies[static_cast<std::size_t>(i)]->GetTransform().Find("Body")->LocalPosition(), Vector3(0, 1, 0));
    }
    const auto* first = copies[0]->GetComponent<HandsProbe>();
    const auto* second = copies[1]->GetComponent<HandsProbe>();
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_NE(first->Hands, second->Hands);
}

TEST_F(Templates, ACopyMadeWhileTheSceneIsBuiltWakesWithTheScene)
{
    Scene& scene = manager.CreateScene("Level");
    const Template& customer = manager.Templates().Get("Customer");
    // No Awake runs until FinishBuild, which is what lets the lines below add a LifeProbe first
    // and set its Log afterwards.
    scene.BeginBuild();
    GameObject& early = scene.CreateGameObject("Early");
    early.AddComponent<LifeProbe>().Log = &log;
    customer.Instantiate(scene);
    EXPECT_TRUE(log.empty());
    scene.FinishBuild();
    EXPECT_EQ(log, (std::vector<std::string>{"Early:awake", "Customer:awake", "Body:awake", "Hands:awake"}));
}

TEST_F(Templates, SceneFilesPlaceCopiesAndPoolsFillThemselvesWhileTheSceneWakes)
{
    // Three uses of a template in one file: a copy placed under a new name, a pool that makes two
    // more in its Awake, and a plain object whose reference leads into the placed copy through
    // that new name.
    assets.WriteScene("Level", R"({"objects":[
      {"template":"Customer","name":"Cashier","position":[5,0,0]},
      {"name":"Customers","components":[{"type":"PoolProbe","template":"Customer","count":2}]},
      {"name":"Seat","components":[{"type":"HandsProbe","hands":"Cashier/Body/Hands"}]}]})");
    Scene& scene = manager.LoadScene("Level");

    GameObject* cashier = scene.Find("Cashier");
    ASSERT_NE(cashier, nullptr);
    EXPECT_EQ(cashier->GetTransform().LocalPosition(), Vector3(5, 0, 0));
    const auto* own = cashier->GetComponent<HandsProbe>();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->CompleteAtAwake);
    GameObject* seat = scene.Find("Seat");
    GameObject* hands = scene.Find("Cashier/Body/Hands");
    ASSERT_TRUE(seat != nullptr && hands != nullptr);
    const auto* reaching = seat->GetComponent<HandsProbe>();
    ASSERT_NE(reaching, nullptr);
    EXPECT_EQ(reaching->Hands, &hands->GetTransform());
    EXPECT_EQ(scene.Find("Customers")->Children().size(), 2u);
    // The placed copy and the two pooled ones, each woken once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Hands:awake"), 3);
}

TEST_F(Templates, AnInstanceOverridesValuesOfItsCopyOnly)
{
    // Overrides are keyed by an object's path inside the copy, with "." for its root, and
    // components by their type. Changed switches itself off, points its reference at Body and
    // moves its Hands. Plain is made after it from the same template, so a change that leaked into
    // the template would show up there.
    assets.WriteScene("Level", R"({"objects":[
      {"template":"Customer","name":"Changed","overrides":{
        ".":{"active":false,"components":{"HandsProbe":{"hands":"./Body"}}},
        "Body/Hands":{"position":[0,2,0],"layer":3}}},
      {"template":"Customer","name":"Plain"}]})");
    Scene& scene = manager.LoadScene("Level");

    GameObject& changed = *scene.Find("Changed");
    EXPECT_FALSE(changed.ActiveSelf());
    GameObject& hands = *scene.Find("Changed/Body/Hands");
    EXPECT_EQ(hands.GetTransform().LocalPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(hands.Layer(), 3);
    EXPECT_EQ(changed.GetComponent<HandsProbe>()->Hands, &scene.Find("Changed/Body")->GetTransform());
    // The template itself is untouched.
    GameObject& plain = *scene.Find("Plain");
    EXPECT_TRUE(plain.ActiveSelf());
    EXPECT_EQ(scene.Find("Plain/Body/Hands")->GetTransform().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(plain.GetComponent<HandsProbe>()->Hands, &scene.Find("Plain/Body/Hands")->GetTransform());
}

namespace
{
struct BrokenTemplateCase
{
    const char* What;
    // Null writes no T.json. One from an earlier case is then still in the folder, which does not
    // matter because those scenes name other templates.
    const char* Template;
    const char* Scene;
    // All of them have to appear in the one message, in any order.
    std::vector<const char*> Fragments;
};
} // namespace

TEST_F(Templates, BrokenTemplatesFailTheLoadThatNamesThem)
{
    // An error inside a template names two places: where the scene asks for it and where the
    // template's own file goes wrong. Positions are JSON Pointers, in which a slash within a key
    // is written ~1, so the key "Inner/Body" appears as Inner~1Body. The layer of 40 comes from
    // the scene but is reported at /layer of T.json, as a fault of the template with its overrides
    // applied.
    const BrokenTemplateCase cases[] = {
        {"unknown key inside the template",
         R"({"name":"T","components":[{"type":"LifeProbe","colour":1}]})",
         R"({"objects":[{"template":"T"}]})",
         {"Level.json: at /objects/0/template: template 'T' cannot be used", "T.json: at /components/0/colour",
          "unknown key 'colour'"}},
        {"a path leaving the template",
         R"({"name":"T","components":[{"type":"HandsProbe","hands":"../Seat"}]})",
         R"({"objects":[{"name":"Seat","children":[{"template":"T"}]}]})",
         {"T.json: at /components/0/hands", "no object at the path '../Seat'"}},
        {"a template holding itself",
         R"({"name":"T","children":[{"template":"T"}]})",
         R"({"objects":[{"template":"T"}]})",
         {"template 'T' contains itself"}},
        {"a template nobody wrote",
         nullptr,
         R"({"objects":[{"template":"Nowhere"}]})",
         {"template 'Nowhere' cannot be used", "Nowhere.json: cannot open the file"}},
        {"a pool naming a missing template",
         nullptr,
         R"({"objects":[{"name":"Pool","components":[{"type":"PoolProbe","template":"Gone"}]}]})",
         {"at /objects/0/components/0/template: template 'Gone' cannot be used"}},
        {"an override of an object the template lacks",
         R"({"name":"T"})",
         R"({"objects":[{"template":"T","overrides":{"Body":{"active":false}}}]})",
         {"at /objects/0/overrides/Body", "the template has no object at 'Body'"}},
        {"an override of what an instance may not change",
         R"({"name":"T"})",
         R"({"objects":[{"template":"T","overrides":{".":{"children":[]}}}]})",
         {"at /objects/0/overrides/./children", "unknown key 'children'"}},
        {"an override of a component the object lacks",
         R"({"name":"T","components":[{"type":"LifeProbe"}]})",
         R"({"objects":[{"template":"T","overrides":{".":{"components":{"HandsProbe":{"hands":"."}}}}}]})",
         {"at /objects/0/overrides/./components/HandsProbe", "the object has no HandsProbe component"}},
        {"an override of a component's type",
         R"({"name":"T","components":[{"type":"LifeProbe"}]})",
         R"({"objects":[{"template":"T","overrides":{".":{"components":{"LifeProbe":{"type":"HandsProbe"}}}}}]})",
         {"/components/LifeProbe/type", "a component's type cannot be overridden"}},
        {"an override into a template the template places",
         R"({"name":"T","children":[{"template":"Customer","name":"Inner"}]})",
         R"({"objects":[{"template":"T","overrides":{"Inner/Body":{"active":false}}}]})",
         {"at /objects/0/overrides/Inner~1Body", "goes into a copy of template 'Customer'"}},
        {"an override the template cannot take",
         R"({"name":"T","components":[{"type":"LifeProbe"}]})",
         R"({"objects":[{"template":"T","overrides":{".":{"layer":40,"components":{"LifeProbe":{"colour":1}}}}}]})",
         {"Level.json: at /objects/0/overrides: template 'T' with these overrides", "T.json: at /layer"}},
        {"an instance with components",
         R"({"name":"T"})",
         R"({"objects":[{"template":"T","components":[]}]})",
         {"at /objects/0/components", "takes no components of its own"}},
    };
    for (const BrokenTemplateCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        if (c.Template != nullptr)
            assets.WriteTemplate("T", c.Template);
        assets.WriteScene("Level", c.Scene);
        // A fresh manager each time: a template is read once and kept.
        SceneManager fresh(assets.Root(), registry);
        try
        {
            fresh.LoadScene("Level");
            // Reached only when the load did not throw. An exception of another type is not caught
            // here and fails the test by leaving it.
            ADD_FAILURE() << "loaded";
        }
        catch (const SceneFileError& e)
        {
            for (const char* fragment : c.Fragments)
                EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
        // A failed load must not leave a half-built scene in the manager.
        EXPECT_EQ(fresh.SceneCount(), 0u);
    }
    // LifeProbe logs waking and destruction alike, so an empty log after all the cases means that
    // nothing built for a failed load went through either.
    EXPECT_TRUE(log.empty());
}
