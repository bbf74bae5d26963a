/*
 * Checks that a broken level scene or pet template fails to load with an error naming the file,
 * the place in it and what was expected. Each case starts from one sound scene, breaks a single
 * thing, writes the result under a name of its own and loads it. The error is then searched for
 * the place and for a piece of the expected text. A separate test loads the unbroken scene, which
 * shows that the failures come from the breaks.
 */
#include "Engine/SceneOperation.h"
#include "Support/TestAssets.h"
#include "Support/TestGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using nlohmann::json;
using TestSupport::TestGame;

namespace
{
// A level written out in one scene file, so that every reference of its installers and views is
// the scene's own and a fault is reported at its place in that file.
json LevelScene()
{
    // The order of objects and components is part of the contract: the helpers below and the
    // places in the cases count on Level being object 0 with its LevelInstaller as component 1,
    // the floor object 1 and the seat object 2. The single seat and single cashier also set the
    // limits that the upgrade cases go over.
    return json::parse(R"({ "objects": [
      { "name": "Level", "components": [
          { "type": "PersistentInstaller", "customerTemplate": "TestCustomer", "boxTemplate": "TestBox" },
          { "type": "LevelInstaller", "navigationFloor": "Floor", "seats": ["Seat"], "cashiers": ["Cashier"],
            "customersSpawnPoints": ["Door"], "animalTemplate": "TestAnimal" } ] },
      { "name": "Floor", "components": [ { "type": "NavigationFloor",
          "floor": [[-5, -5], [5, -5], [5, 5], [-5, 5]],
          "obstacles": [ { "center": [0, 0.5, 0], "size": [1, 1, 1] } ] } ] },
      { "name": "Seat", "components": [ { "type": "SeatView", "orderPoint": "Door", "tipsPoint": "Door" } ] },
      { "name": "Cashier", "components": [ { "type": "CashierView", "hands": "Door", "hat": "Door", "hand": "Door",
          "sleepingParticles": "Door", "instantEffect": "Effect", "perfectEffect": "Effect", "boostEffect": "Door" } ] },
      { "name": "Effect", "components": [ { "type": "ParticleEffect" } ] },
      { "name": "Door", "position": [0, 0, -4] } ] })");
}

// Returns a reference into the given scene, so a change made through it lands in what is written
// to disk.
json& Installer(json& scene) { return scene["objects"][0]["components"][1]; }

// The price is a string because loading expects digits in text; the default is valid, so a case
// that does not pass one is broken by something else.
json Upgrade(const char* title, const char* type, double value, const char* price = "100")
{
    return {{"title", title}, {"price", price}, {"value", value}, {"type", type}};
}
json& Floor(json& scene) { return scene["objects"][1]["components"][0]; }
} // namespace

TEST(LevelSceneData, ASoundLevelSceneComposes)
{
    TestSupport::TestAssets assets;
    assets.WriteScene("ALevel", LevelScene().dump());
    TestGame test({}, assets.Root());
    EXPECT_NE(test.Game().FindLevel(test.Load("ALevel")), nullptr);
}

TEST(LevelSceneData, AFaultInALevelSceneNamesTheFileThePlaceAndWhatWasExpected)
{
    struct Case
    {
        const char* What;
        // Applied to a fresh scene for each case, so breaks never add up.
        std::function<void(json&)> Break;
        // Matched with "at " before it and a colon after it, so it must be the full place: a
        // parent of the faulty value does not match.
        std::string Place;
        // Only a part of the message, enough to tell this fault from others reported at the same
        // place.
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"a seat that is not there", [](json& s) { Installer(s)["seats"] = {"Nowhere"}; },
         "/objects/0/components/1/seats/0", "no object at the path 'Nowhere'"},
        {"a seat without its view", [](json& s) { Installer(s)["seats"] = {"Door"}; },
         "/objects/0/components/1/seats/0", "SeatView"},
        {"no cashier", [](json& s) { Installer(s)["cashiers"] = json::array(); }, "/objects/0/components/1/cashiers",
         "one or more cashier bodies"},
        {"no spawn point", [](json& s) { Installer(s).erase("customersSpawnPoints"); },
         "/objects/0/components/1/customersSpawnPoints", "one or more spawn points"},
        {"no floor", [](json& s) { Installer(s).erase("navigationFloor"); }, "/objects/0/components/1/navigationFloor",
         "missing"},
        {"a pet template that does not exist", [](json& s) { Installer(s)["animalTemplate"] = "Unicorn"; },
         "/objects/0/components/1/animalTemplate", "Unicorn"},
        {"a floor of two corners",
         [](json& s) {
             // Inner lists that begin with a number become arrays, so this is a list of two
             // corners and not a JSON object.
             Floor(s)["floor"] = {{0, 0}, {1, 1}};
         },
         "/objects/1/components/0/floor", "three or more corners"},
        {"a corner that is not [x, z]",
         [](json& s) {
             // Only the third corner is replaced, hence the index 2 in the place.
             Floor(s)["floor"][2] = {1, 2, 3};
         },
         "/objects/1/components/0/floor/2", "expected a corner [x, z]"},
        {"a flat obstacle",
         [](json& s) {
             // Only the height is 0; the width and depth stay valid, so one zero is enough to be
             // refused.
             Floor(s)["obstacles"][0]["size"] = {1, 0, 1};
         },
         "/objects/1/components/0/obstacles/0/size", "sizes above 0"},
        {"a misspelt obstacle key",
         [](json& s) {
             // The extra key is misspelt on purpose. It must be refused by name, since a key
             // passed over in silence would leave the obstacle unturned with no hint why.
             Floor(s)["obstacles"][0]["rotaton"] = {0, 45, 0};
         },
         "/objects/1/components/0/obstacles/0/rotaton", "unknown key"},
        {"a floor nothing can walk on",
         [](json& s) {
             // Three corners make a well-formed floor, but the obstacle at the origin is one unit
             // wide and covers x and z from -0.5 to 0.5, the whole of this triangle. The fault
             // belongs to no single key, so the place is the component.
             Floor(s)["floor"] = {{0, 0}, {0.5, 0}, {0.5, 0.5}};
         },
         "/objects/1/components/0", "NavigationFloor"},
        // Store-wide upgrades: what loading one reads, and what the floor must have for them.
        {"a price that is not digits",
         [](json& s) { Installer(s)["globalUpgrades"] = {Upgrade("Sofa", "AddSeatForCustomer", 1, "1e3")}; },
         "/objects/0/components/1", "/objects/0/components/1/globalUpgrades/0/price: expected a whole number"},
        {"a title twice",
         [](json& s) {
             // The first use of a title is fine; the second is the one reported, hence index 1.
             // For upgrades the place stops at the installer's component and the path to the entry
             // is part of the expected text.
             Installer(s)["globalUpgrades"] = {Upgrade("Sofa", "AllIncome", 2), Upgrade("Sofa", "AllIncome", 3)};
         },
         "/objects/0/components/1", "globalUpgrades/1/title: expected a title no other upgrade of the level has"},
        {"a value not above 0", [](json& s) { Installer(s)["globalUpgrades"] = {Upgrade("Slow", "CashierSpeed", 0)}; },
         "/objects/0/components/1", "globalUpgrades/0/value: expected a number above 0, got 0"},
        {"an unknown kind of upgrade",
         [](json& s) { Installer(s)["globalUpgrades"] = {Upgrade("Magic", "AddUnicorn", 1)}; },
         "/objects/0/components/1", "globalUpgrades/0/type: expected one of AddSeatForCustomer"},
        {"more seats than the floor has",
         [](json& s)
         {
             // Each upgrade adds one seat and would pass alone. Together they add 2 where the
             // floor allows 1, so the fault is reported on the list and not on an entry.
             Installer(s)["globalUpgrades"] = {Upgrade("Sofa", "AddSeatForCustomer", 1),
                                               Upgrade("Bench", "AddSeatForCustomer", 1)};
         },
         "/objects/0/components/1", "globalUpgrades: expected at most 1 seats added"},
        {"more cashiers than the floor has places for",
         [](json& s) { Installer(s)["globalUpgrades"] = {Upgrade("Helper", "AddCashier", 1)}; },
         "/objects/0/components/1", "globalUpgrades: expected at most 0 cashiers added"},
        {"a machine kind the level does not sell",
         [](json& s)
         {
             // Upgrade() does not write a machine kind, so it is added by hand. Cat is a real pet
             // kind, but this level has no machine that sells it.
             json upgrade = Upgrade("Cat toys", "MachineIncome", 2);
             upgrade["machineType"] = "Cat";
             Installer(s)["globalUpgrades"] = {upgrade};
         },
         "/objects/0/components/1", "globalUpgrades/0/machineType: expected a pet kind one of the level's machines"},
        {"a customer without looks",
         [](json& s) {
             // Appended behind the SeatView, so it is component 1 of the seat. It has no looks key
             // at all.
             s["objects"][2]["components"].push_back({{"type", "CustomerView"}});
         },
         "/objects/2/components/1/looks", "one or more bodies"},
    };

    TestSupport::TestAssets assets;
    // One game loads all the broken scenes in turn, so a failed load must also leave it able to
    // start the next.
    TestGame test({}, assets.Root());
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        // The index gives every case its own file, and the same name is looked for in the error
        // below.
        const std::string name = "BrokenLevel" + std::to_string(i);
        json scene = LevelScene();
        c.Break(scene);
        assets.WriteScene(name, scene.dump());
        const auto operation = test.Game().LoadLevelScene(name);
        test.Finish(*operation);
        // Stops at a scene that loaded after all, as there would be no error text to search.
        ASSERT_TRUE(operation->Failed()) << c.What;
        EXPECT_NE(operation->Error().find("scenes/" + name + ".json: at " + c.Place + ":"), std::string::npos)
            << c.What << ": " << operation->Error();
        EXPECT_NE(operation->Error().find(c.Expected), std::string::npos) << c.What << ": " << operation->Error();
    }
    // None of the failed loads may leave a level behind as the current one.
    EXPECT_EQ(test.Game().CurrentLevel(), nullptr);
}

TEST(LevelSceneData, AFaultInAPetTemplateNamesTheTemplate)
{
    struct Case
    {
        const char* What;
        // The whole component as JSON text, pasted into the template below as its only component,
        // which is why every place begins with /components/0.
        std::string Component;
        std::string Place;
        std::string Expected;
    };
    // The bodies are paths relative to the pet, and the template always has the children A and B.
    // So the listed bodies exist, and the faults lie in the kinds or in how many bodies there are.
    const std::vector<Case> cases = {
        {"an unknown kind", R"({ "type": "Animal", "types": ["Cat", "Unicorn"], "bodies": ["./A", "./B"] })",
         "/components/0/types/1", "a pet kind"},
        {"a kind twice", R"({ "type": "Animal", "types": ["Cat", "Cat"], "bodies": ["./A", "./B"] })",
         "/components/0/types/1", "listed already"},
        {"a body too few", R"({ "type": "Animal", "types": ["Cat", "Dog"], "bodies": ["./A"] })",
         "/components/0/bodies", "one body per kind"},
        {"no kinds", R"({ "type": "Animal", "types": [], "bodies": [] })", "/components/0/types", "one or more"},
    };
    TestSupport::TestAssets assets;
    TestGame test({}, assets.Root());
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        const std::string pet = "BrokenPet" + std::to_string(i);
        assets.WriteTemplate(pet, R"({ "name": "Pet", "components": [ )" + c.Component +
                                      R"( ], "children": [ { "name": "A" }, { "name": "B" } ] })");
        json scene = LevelScene();
        // The scene is sound apart from the template it names.
        Installer(scene)["animalTemplate"] = pet;
        const std::string name = "PetLevel" + std::to_string(i);
        assets.WriteScene(name, scene.dump());
        const auto operation = test.Game().LoadLevelScene(name);
        test.Finish(*operation);
        ASSERT_TRUE(operation->Failed()) << c.What;
        // The error has to point into the template's file and not into the scene that asked for
        // it, since that is where the mistake must be mended.
        EXPECT_NE(operation->Error().find("templates/" + pet + ".json: at " + c.Place + ":"), std::string::npos)
            << c.What << ": " << operation->Error();
        EXPECT_NE(operation->Error().find(c.Expected), std::string::npos) << c.What << ": " << operation->Error();
    }
}
