/*
 * Checks that an icon read from JSON becomes screen shapes at the right place, size, angle and
 * tint, and that a malformed document is refused with a precise location. Parse turns the document
 * into shapes kept in file order, and Layout then maps them from a 100 x 100 drawing into a target
 * rectangle. The second test feeds Parse one broken shape at a time and reads the file name and
 * JSON path off the exception.
 */
#include "Engine/Backend/VectorIcon.h"
#include "Engine/SceneFileError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace Engine;
using namespace Engine::Backend;

TEST(VectorIcon, ShapesAreReadInOrderAndLaidOutFromTheTopLeftOfTheirRectangle)
{
    const VectorIcon icon = VectorIcon::Parse(nlohmann::json::parse(R"({"shapes": [
        {"shape": "ellipse", "center": [25, 25], "radius": [10, 5], "rotation": 30, "color": "#FF0000"},
        {"shape": "rect", "center": [50, 90], "size": [20, 10], "corner": 4, "color": "#00FF0080"},
        {"shape": "triangle", "points": [[0, 0], [100, 0], [50, 100]], "color": "#0000FF"},
        {"shape": "circle", "center": [75, 50], "radius": 10, "color": "#FFFFFF"}]})"),
                                              "icons/test.json");
    ASSERT_EQ(icon.Shapes().size(), 4u);

    // Drawn at 200 x 100 pixels from (10, 20): the drawing's y runs down, the screen's up, so a
    // turn clockwise in the drawing stays clockwise on screen (negative, counter-clockwise being up).
    std::vector<IconShape> placed;
    // The drawing is scaled by 2 across and 1 down, and y is flipped: (25, 25) lands at x = 10 +
    // 25 * 2 = 60 and y = 20 + 100 - 25 = 95.
    icon.Layout({10, 20, 200, 100}, {1, 1, 1, 0.5f}, placed);
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed[0].What, IconShape::Kind::Ellipse);
    EXPECT_EQ(placed[0].Center, Vector2(60, 95));
    // Size is the full extent while the file gives radii: 10 and 5 double to 20 x 10, then the
    // width is stretched to 40.
    EXPECT_EQ(placed[0].Size, Vector2(40, 10));
    EXPECT_FLOAT_EQ(placed[0].Rotation, -30.0f);
    EXPECT_FLOAT_EQ(placed[0].Tint.a, 0.5f);
    EXPECT_EQ(placed[1].What, IconShape::Kind::Rect);
    EXPECT_EQ(placed[1].Center, Vector2(110, 30));
    EXPECT_FLOAT_EQ(placed[1].Corner, 4.0f);
    // The colour's own alpha multiplies the tint's: 0x80 is about 0.5, times 0.5 gives 0.25.
    EXPECT_NEAR(placed[1].Tint.a, 0.25f, 0.01f);
    EXPECT_EQ(placed[2].Points[0], Vector2(10, 120));
    EXPECT_EQ(placed[2].Points[2], Vector2(110, 20));
    EXPECT_EQ(placed[3].Size, Vector2(40, 20));
}

TEST(VectorIcon, FaultsNameTheFileThePlaceAndWhatWasExpected)
{
    const struct
    {
        const char* Shape;
        const char* Path;
    } cases[] = {
        {R"({"shape": "hexagon", "color": "#FFFFFF"})", "/shapes/0/shape"},
        {R"({"shape": "circle", "center": [50, 50], "color": "#FFFFFF"})", "/shapes/0/radius"},
        {R"({"shape": "circle", "center": [50], "radius": 4, "color": "#FFFFFF"})", "/shapes/0/center"},
        {R"({"shape": "ellipse", "center": [50, 50], "radius": [4, 4]})", "/shapes/0/color"},
        {R"({"shape": "rect", "center": [50, 50], "size": [4, -4], "color": "#FFFFFF"})", "/shapes/0/size"},
        {R"({"shape": "triangle", "points": [[0, 0], [1, 1]], "color": "#FFFFFF"})", "/shapes/0/points"},
        {R"({"shape": "triangle", "points": [[0, 0], [1, 1], [2, 5000]], "color": "#FFFFFF"})", "/shapes/0/points/2"},
        {R"({"shape": "circle", "center": [5, 5], "radius": 4, "color": "#FFFFFF", "tilt": 3})", "/shapes/0/tilt"},
    };
    for (const auto& c : cases)
    {
        const auto document = nlohmann::json::parse(std::string(R"({"shapes": [)") + c.Shape + "]}");
        // EXPECT_THROW would discard the exception, and its path is needed here, so it is caught
        // by hand.
        try
        {
            VectorIcon::Parse(document, "icons/test.json");
            ADD_FAILURE() << "accepted " << c.Shape;
        }
        catch (const SceneFileError& e)
        {
            EXPECT_EQ(e.File(), "icons/test.json");
            EXPECT_EQ(e.JsonPath(), c.Path) << e.what();
        }
    }
    EXPECT_THROW(VectorIcon::Parse(nlohmann::json::parse(R"({"shapes": []})"), "x.json"), SceneFileError);
}
