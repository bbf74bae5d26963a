#pragma once

#include "Engine/Backend/ScreenRect.h"
#include "Engine/Color.h"
#include "Engine/Vector2.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>
#include <vector>

namespace Engine::Backend
{
// One piece of a vector icon, in the icon's drawing box or, laid out, in screen pixels.
struct IconShape
{
    enum class Kind
    {
        Ellipse,
        Rect, // with rounded corners when Corner > 0
        Triangle
    };

    Kind What = Kind::Ellipse;
    Color Tint;
    // Ellipses and rectangles: the centre, the whole width and height, and the turn about the
    // centre (degrees; clockwise in the drawing box, counter-clockwise once laid out on screen).
    Vector2 Center;
    Vector2 Size;
    float Rotation = 0.0f;
    float Corner = 0.0f;
    // Triangles: the corners.
    std::array<Vector2, 3> Points{};
};

// A small picture made of plain shapes painted in order, as the pet icons are. Files are JSON
// (comments allowed): {"shapes": [...]} drawn in a 100 x 100 box with x right and y down, each
// shape one of
//   {"shape": "circle",   "center": [x, y], "radius": r,          "color": "#RRGGBB"}
//   {"shape": "ellipse",  "center": [x, y], "radius": [rx, ry],   "rotation": deg, "color": ...}
//   {"shape": "rect",     "center": [x, y], "size": [w, h], "corner": r, "rotation": deg, "color": ...}
//   {"shape": "triangle", "points": [[x, y], [x, y], [x, y]],     "color": ...}
class VectorIcon
{
public:
    static constexpr float BOX = 100.0f;

    // Throws a SceneFileError naming the file, the place and what was expected.
    static VectorIcon Parse(const nlohmann::json& document, const std::string& file);
    static VectorIcon Load(const std::string& file);
    // What a missing icon shows: a magenta-framed white square crossed out, unmistakably not art.
    static VectorIcon Placeholder();

    const std::vector<IconShape>& Shapes() const { return _shapes; }
    void Add(const IconShape& shape) { _shapes.push_back(shape); }

    // The shapes placed in a screen rectangle (pixels from the bottom-left), their colours times
    // the tint.
    void Layout(ScreenRect rect, Color tint, std::vector<IconShape>& out) const;

private:
    std::vector<IconShape> _shapes;
};
} // namespace Engine::Backend
