/*
 * Checks which look CanvasRenderer finds for a sprite name, and that the sprites named by the
 * shipped screens have art. LookFor is first tried on a small made-up folder. CollectSprites
 * gathers names from JSON, and SpritesWithoutArt puts each of them to LookFor and returns those
 * that come out as Plain or Placeholder. The middle test runs this on assets with known gaps, so
 * that an empty result for the real assets means something.
 */
#include "Engine/Backend/CanvasRenderer.h"
#include "Engine/SceneBuilder.h"

#include "LogCapture.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

using namespace Engine;
using namespace Engine::Backend;
using Look = CanvasRenderer::Look;

namespace
{
// One known shape is enough for a drawing; the broken file in the first test has a shape that
// cannot be drawn.
const char* const DRAWING =
    R"({"shapes": [{"shape": "circle", "center": [50, 50], "radius": 40, "color": "#FF0000"}]})";

// Every sprite a screen file can name: an image's own, and a tap button's two faces; and every icon of designer
// data a screen shows (a store-wide upgrade's, a level's), which is no path into the file.
void CollectSprites(const nlohmann::json& node, const std::string& file, std::map<std::string, std::string>& out)
{
    if (node.is_object())
    {
        // emplace keeps the first file that names a sprite, so a name used on many screens is
        // looked up once and reported with one file.
        for (const char* key : {"sprite", "normal", "pressed", "disabled"})
            if (auto it = node.find(key); it != node.end() && it->is_string())
                out.emplace(it->get<std::string>(), file);
        if (auto it = node.find("icon");
            it != node.end() && it->is_string() && !it->get<std::string>().starts_with("."))
            out.emplace(it->get<std::string>(), file);
        // Goes into every member whatever its key, so components and children are reached at any
        // depth. A string, number or null ends the recursion.
        for (const auto& [key, value] : node.items())
            CollectSprites(value, file, out);
    }
    else if (node.is_array())
        for (const auto& value : node)
            CollectSprites(value, file, out);
}

// The sprite names under assets/scenes and assets/templates that draw as plain rectangles or the
// placeholder, each with a file naming it; `named` gets every name found.
std::map<std::string, std::string> SpritesWithoutArt(const std::filesystem::path& assets,
                                                     std::map<std::string, std::string>& named)
{
    // directory_iterator does not enter subfolders and throws when the folder is missing, so both
    // folders must exist.
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : std::filesystem::directory_iterator(assets / folder))
            if (entry.path().extension() == ".json")
                CollectSprites(SceneBuilder::ReadJsonFile(entry.path().string()), entry.path().filename().string(),
                               named);
    // Optional, unlike the two folders: the temporary assets in the test below have no such file.
    if (std::filesystem::exists(assets / "levels.json"))
        CollectSprites(SceneBuilder::ReadJsonFile((assets / "levels.json").string()), "levels.json", named);
    IconLibrary drawings(assets / "sprites");
    std::map<std::string, std::string> bare;
    for (const auto& [name, file] : named)
    {
        const Look look = CanvasRenderer::LookFor(name, assets / "sprites", drawings);
        if (look == Look::Plain || look == Look::Placeholder)
            bare.emplace(name, file);
    }
    return bare;
}
} // namespace

// photo has both files and must come out as a Picture; its PNG is empty, so the file's presence
// decides. broken has a drawing file but ends as Plain, like a name with no file at all. A name
// under icons/ with nothing behind it gets the Placeholder instead.
TEST(CanvasRenderer, LooksForAPictureThenADrawingThenAShape)
{
    TestSupport::TempFolder folder;
    std::filesystem::create_directories(folder / "icons");
    TestSupport::WriteAll(folder / "photo.png", "");
    TestSupport::WriteAll(folder / "photo.json", DRAWING);
    TestSupport::WriteAll(folder / "badge.json", DRAWING);
    TestSupport::WriteAll(folder / "star.json", DRAWING);
    TestSupport::WriteAll(folder / "broken.json", R"({"shapes": [{"shape": "blob"}]})");
    TestSupport::WriteAll(folder / "icons/cat.json", DRAWING);
    LogCapture log;
    IconLibrary drawings(folder.Path());
    const std::map<std::string, Look> cases{{"photo", Look::Picture},         {"badge", Look::Drawing},
                                            {"star", Look::Drawing},          {"icons/cat", Look::Drawing},
                                            {"circle", Look::Shape},          {"ring", Look::Shape},
                                            {"rounded", Look::Shape},         {"broken", Look::Plain},
                                            {"nothing", Look::Plain},         {"", Look::Plain},
                                            {"icons/dodo", Look::Placeholder}};
    for (const auto& [sprite, look] : cases)
        EXPECT_EQ(CanvasRenderer::LookFor(sprite, folder.Path(), drawings), look) << '"' << sprite << '"';
}

TEST(CanvasRenderer, ASpriteNamedByAScreenWithoutArtIsFound)
{
    TestSupport::TempFolder assets;
    for (const char* folder : {"scenes", "templates", "sprites"})
        std::filesystem::create_directories(assets / folder);
    TestSupport::WriteAll(assets / "sprites/badge.json", DRAWING);
    // Starts with a // line, so ReadJsonFile has to accept comments, and puts B inside A so that
    // the walk has to recurse.
    TestSupport::WriteAll(assets / "scenes/Level.json", R"(// a screen
        {"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "badge"}],
                      "children": [{"name": "B", "components": [{"type": "Image", "sprite": "circle"},
                                                                {"type": "TapButton", "normal": "badge",
                                                                 "pressed": "badge-pressed"}]}]}]})");
    TestSupport::WriteAll(assets / "templates/Tag.json",
                          R"({"components": [{"type": "Image", "sprite": "tag"}], "children": []})");
    std::map<std::string, std::string> named;
    const auto bare = SpritesWithoutArt(assets.Path(), named);
    // The four are badge, circle, badge-pressed and tag; badge is named twice but counts once.
    // badge has a drawing and circle is a shape, which leaves the other two without art.
    EXPECT_EQ(named.size(), 4u);
    EXPECT_EQ(bare, (std::map<std::string, std::string>{{"badge-pressed", "Level.json"}, {"tag", "Tag.json"}}));
}

TEST(CanvasRenderer, EverySpriteTheShippedScreensNameHasArt)
{
    // Set up before any file is read, so that whatever is logged while the drawings load is still
    // there for the check at the end.
    LogCapture log;
    std::map<std::string, std::string> named;
    const auto bare = SpritesWithoutArt(PETSHOP_ASSETS_DIR, named);
    // ADD_FAILURE does not stop the test, so one run lists all the sprites without art.
    for (const auto& [name, file] : bare)
        ADD_FAILURE() << file << " names the sprite \"" << name << "\", which has no picture or drawing";
    // The walk reaches the screens' buttons and their held-down faces.
    EXPECT_TRUE(named.contains("close") && named.contains("button-green-pressed") && named.contains("star"));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Lines.empty()) << log.Lines.front();
}
