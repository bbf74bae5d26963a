/*
 * Reads vector icons from JSON into shapes in the drawing box, and places those shapes in a screen
 * rectangle. Parsing reduces circles and ellipses to one kind with a full width and height, so
 * layout needs no case for each kind. Layout scales, mirrors the y axis and tints copies, so one
 * icon can be laid out many times at different sizes.
 */
#include "Engine/Backend/VectorIcon.h"

#include "Engine/JsonFields.h"
#include "Engine/SceneBuilder.h"
#include "Engine/SceneFileError.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine::Backend
{
namespace
{
constexpr float LIMIT = 1000.0f; // coordinates may reach a little outside the box, not far

// Reads an [x, y] pair. A wrong form is reported under the key, while a value out of range is
// reported under the path, which can name a single corner of a triangle.
Vector2 Point(JsonFields& fields, const nlohmann::json& value, std::string_view key, const std::string& path)
{
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        fields.Fail(key, "expected a point [x, y]");
    const Vector2 p{value[0].get<float>(), value[1].get<float>()};
    // Written as a negated range test so that NaN fails it too.
    if (!(p.x >= -LIMIT && p.x <= LIMIT && p.y >= -LIMIT && p.y <= LIMIT))
        throw SceneFileError(fields.File(), path, "expected coordinates within -1000..1000");
    return p;
}

// Reads one shape, with the kind deciding which further fields are asked for. The lines after each
// Fail use the value just checked, so they rely on Fail not returning.
IconShape ParseShape(const nlohmann::json& node, const std::string& file, const std::string& path)
{
    JsonFields fields(node, file, path);
    IconShape shape;
    const std::string kind = fields.Require<std::string>("shape");
    shape.Tint = fields.Require<Color>("color");
    if (kind == "circle" || kind == "ellipse" || kind == "rect")
    {
        const nlohmann::json* center = fields.Raw("center");
        if (center == nullptr)
            fields.Fail("center", "expected the shape's centre [x, y]");
        shape.Center = Point(fields, *center, "center", fields.KeyPath("center"));
        shape.Rotation = fields.GetFloat("rotation", 0.0f, -360.0f, 360.0f);
    }
    if (kind == "circle")
    {
        shape.What = IconShape::Kind::Ellipse;
        // The default of -1 lies below the accepted range, so a negative radius here means none
        // was given.
        const float radius = fields.GetFloat("radius", -1.0f, 0.0f, LIMIT);
        if (radius < 0.0f)
            fields.Fail("radius", "expected the circle's radius");
        // Size holds the whole width and height: a radius of 20 becomes 40 x 40.
        shape.Size = {2.0f * radius, 2.0f * radius};
    }
    else if (kind == "ellipse")
    {
        shape.What = IconShape::Kind::Ellipse;
        const nlohmann::json* radius = fields.Raw("radius");
        if (radius == nullptr)
            fields.Fail("radius", "expected the ellipse's radii [rx, ry]");
        // The coordinate limit applies to the radii before doubling, so a size may reach twice the
        // limit.
        shape.Size = Point(fields, *radius, "radius", fields.KeyPath("radius")) * 2.0f;
    }
    else if (kind == "rect")
    {
        shape.What = IconShape::Kind::Rect;
        const nlohmann::json* size = fields.Raw("size");
        if (size == nullptr)
            fields.Fail("size", "expected the rectangle's size [w, h]");
        shape.Size = Point(fields, *size, "size", fields.KeyPath("size"));
        shape.Corner = fields.GetFloat("corner", 0.0f, 0.0f, LIMIT);
    }
    else if (kind == "triangle")
    {
        shape.What = IconShape::Kind::Triangle;
        const nlohmann::json* points = fields.Raw("points");
        if (points == nullptr || !points->is_array() || points->size() != 3)
            fields.Fail("points", "expected three corners [[x, y], [x, y], [x, y]]");
        for (std::size_t i = 0; i < 3; ++i)
            shape.Points[i] = Point(fields, (*points)[i], "points", JsonFields::Join(fields.KeyPath("points"), i));
    }
    else
        fields.Fail("shape", "expected circle, ellipse, rect or triangle, not '" + kind + "'");
    // Point accepts negative numbers because positions may be negative, so sizes read through it
    // are checked here.
    if (shape.Size.x < 0.0f || shape.Size.y < 0.0f)
        fields.Fail(kind == "rect" ? "size" : "radius", "expected sizes that are not negative");
    // Comes last, once the fields of the shape's kind have been asked for.
    fields.CheckAllRead();
    return shape;
}
} // namespace

VectorIcon VectorIcon::Parse(const nlohmann::json& document, const std::string& file)
{
    JsonFields fields(document, file, "");
    const nlohmann::json* shapes = fields.Raw("shapes");
    if (shapes == nullptr || !shapes->is_array() || shapes->empty())
        fields.Fail("shapes", "expected a list of shapes");
    VectorIcon icon;
    // The file's order is kept, as it is the painting order. The index goes into the path so that
    // an error points at the shape it came from.
    for (std::size_t i = 0; i < shapes->size(); ++i)
        icon._shapes.push_back(ParseShape((*shapes)[i], file, JsonFields::Join(fields.KeyPath("shapes"), i)));
    fields.CheckAllRead();
    return icon;
}

VectorIcon VectorIcon::Load(const std::string& file) { return Parse(SceneBuilder::ReadJsonFile(file), file); }

// Built in code, so it is available even when no icon file can be read.
VectorIcon VectorIcon::Placeholder()
{
    constexpr Color MAGENTA{1.0f, 0.0f, 1.0f, 1.0f};
    VectorIcon icon;
    auto rect = [&icon](Vector2 centre, Vector2 size, float rotation, float corner, Color color)
    {
        IconShape shape;
        shape.What = IconShape::Kind::Rect;
        shape.Center = centre;
        shape.Size = size;
        shape.Rotation = rotation;
        shape.Corner = corner;
        shape.Tint = color;
        icon.Add(shape);
    };
    // Later shapes cover earlier ones: the white square leaves a magenta frame (96 - 76) / 2 = 10
    // units wide, and the two turned bars make the cross.
    rect({50, 50}, {96, 96}, 0.0f, 12.0f, MAGENTA);
    rect({50, 50}, {76, 76}, 0.0f, 4.0f, Color::White());
    rect({50, 50}, {90, 12}, 45.0f, 0.0f, MAGENTA);
    rect({50, 50}, {90, 12}, -45.0f, 0.0f, MAGENTA);
    return icon;
}

// Replaces whatever out held, so a caller can reuse one vector for many icons.
void VectorIcon::Layout(ScreenRect rect, Color tint, std::vector<IconShape>& out) const
{
    out.clear();
    // The axes scale separately, so the icon stretches with the rectangle. For 200 x 50 pixels at
    // X 10 with its top at 60, sx is 2 and sy 0.5, and the point (50, 20) lands at (110, 50).
    const float sx = rect.Width / BOX;
    const float sy = rect.Height / BOX;
    // The drawing box runs downwards from the top; the screen upwards from the bottom.
    auto place = [&](Vector2 p) { return Vector2{rect.X + p.x * sx, rect.Top() - p.y * sy}; };
    // Taken by value, so the stored shapes stay in box units.
    for (IconShape shape : _shapes)
    {
        shape.Tint = {shape.Tint.r * tint.r, shape.Tint.g * tint.g, shape.Tint.b * tint.b, shape.Tint.a * tint.a};
        shape.Center = place(shape.Center);
        shape.Size = {shape.Size.x * sx, shape.Size.y * sy};
        // A corner has a single radius, so it takes the smaller scale: at 200 x 50 pixels a corner
        // of 12 becomes 6.
        shape.Corner *= std::min(sx, sy);
        // Mirroring the y axis reverses the sense of a turn; the changed sign keeps the shape
        // leaning the same way.
        shape.Rotation = -shape.Rotation;
        for (Vector2& p : shape.Points)
            p = place(p);
        out.push_back(shape);
    }
}
} // namespace Engine::Backend
