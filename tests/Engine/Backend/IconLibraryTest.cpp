/*
 * Checks how IconLibrary turns an icon name into a drawing, once with the real assets and once
 * with a temporary folder holding a good and a broken file. A name such as "icons/cat" is the path
 * below the library's folder without its .json ending. Find answers with a null pointer when there
 * is no drawing, while Icon always gives something to draw, falling back to a placeholder.
 * LogCapture collects what is logged, so the tests can also count the messages.
 */
#include "Engine/Backend/IconLibrary.h"
#include "Engine/SceneBuilder.h"

#include "LogCapture.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>

using namespace Engine;
using namespace Engine::Backend;

TEST(IconLibrary, EveryPetKindsIconIsAPictureInTheAssets)
{
    // The icon names come from the game's own data, so a renamed or missing drawing shows up here
    // rather than as a placeholder in an order bubble.
    LogCapture log;
    IconLibrary icons(std::filesystem::path(PETSHOP_ASSETS_DIR) / "sprites");
    const nlohmann::json types = SceneBuilder::ReadJsonFile(PETSHOP_ASSETS_DIR "/machine_types.json");
    std::set<std::size_t> sizes;
    ASSERT_EQ(types.at("machineTypes").size(), 10u);
    for (const auto& type : types.at("machineTypes"))
    {
        const std::string name = type.at("icon").get<std::string>();
        const VectorIcon* icon = icons.Find(name);
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_GE(icon->Shapes().size(), 8u) << name << " is too plain to tell apart";
        // Equal addresses show that both calls hand out the same stored drawing, not a fresh copy
        // for each request.
        EXPECT_EQ(&icons.Icon(name), icon);
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines.empty()) << log.Lines.front();
}

TEST(IconLibrary, AMissingOrBrokenIconShowsThePlaceholderAndIsLoggedOnce)
{
    TestSupport::TempFolder folder;
    std::filesystem::create_directories(folder / "icons");
    TestSupport::WriteAll(folder / "icons" / "cat.json",
                          R"({"shapes": [{"shape": "circle", "center": [50, 50], "radius": 40, "color": "#FF8800"}]})");
    TestSupport::WriteAll(
        folder / "icons" / "dog.json",
        R"({"shapes": [{"shape": "circle", "center": [50, 50], "radius": 40, "colour": "#FF8800"}]})");
    LogCapture log;
    IconLibrary icons(folder.Path());

    const VectorIcon& cat = icons.Icon("icons/cat");
    ASSERT_EQ(cat.Shapes().size(), 1u);
    // The hex pair 88 is 136, so green is 136 / 255, about 0.53.
    EXPECT_EQ(cat.Shapes()[0].Tint, Color(1.0f, 0x88 / 255.0f, 0.0f));
    EXPECT_TRUE(log.Lines.empty());

    const VectorIcon& unicorn = icons.Icon("icons/unicorn");
    // Find and a second Icon call follow the first request, yet one line is expected in the log
    // below.
    EXPECT_EQ(icons.Find("icons/unicorn"), nullptr);
    EXPECT_EQ(&icons.Icon("icons/unicorn"), &unicorn);
    EXPECT_EQ(unicorn.Shapes().size(), VectorIcon::Placeholder().Shapes().size());
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_NE(log.Lines[0].find("icons/unicorn"), std::string::npos) << log.Lines[0];

    // A broken drawing (its colour misspelt) says where it is broken, then shows the placeholder like a missing one.
    log.Lines.clear();
    // One placeholder object serves every failed name here, so its address is enough to recognise
    // it.
    EXPECT_EQ(&icons.Icon("icons/dog"), &unicorn);
    EXPECT_EQ(&icons.Icon("icons/dog"), &unicorn);
    ASSERT_EQ(log.Lines.size(), 2u);
    EXPECT_NE(log.Lines[0].find("/shapes/0/color"), std::string::npos) << log.Lines[0];
    EXPECT_NE(log.Lines[1].find("icons/dog"), std::string::npos) << log.Lines[1];
    EXPECT_FALSE(IconLibrary::IsIconName("coin"));
    // The name alone decides: this drawing is broken and still counts as an icon name.
    EXPECT_TRUE(IconLibrary::IsIconName("icons/dog"));
}
