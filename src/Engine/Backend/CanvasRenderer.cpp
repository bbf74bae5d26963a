/*
 * Turns a canvas draw list into sprite batch calls, item by item in list order. An item sets the
 * clip and then takes the first branch that fits: label, camera view, picture, vector icon,
 * rounded rectangle, and last the remaining plain shapes. Pictures and failed lookups are both
 * kept by name, so the disk is searched for a PNG once per name. LookFor answers the same question
 * without loading a texture, so its order of checks has to stay in step with Draw and FindTexture.
 */
#include "Engine/Backend/CanvasRenderer.h"

#include "Engine/Backend/CanvasDrawList.h"
#include "Engine/Backend/GpuFont.h"
#include "Engine/Backend/Log.h"
#include "Engine/Backend/SpriteBatch.h"
#include "Engine/Backend/ViewTargets.h"

#include <algorithm>

namespace Engine::Backend
{
namespace
{
// The largest rectangle of the aspect (width / height) centred in the given one.
ScreenRect Fit(ScreenRect rect, float aspect)
{
    // Written as a negated test so that a NaN aspect is turned away together with zero and
    // negative ones.
    if (!(aspect > 0.0f))
        return rect;
    // A 200 by 100 rectangle with aspect 1 is too wide (200 > 100): the width becomes 100 and X
    // moves by 50. With aspect 4 it is too tall (200 < 400): the height becomes 50 and Y moves by
    // 25.
    if (rect.Width > rect.Height * aspect)
    {
        const float width = rect.Height * aspect;
        return {rect.X + (rect.Width - width) / 2.0f, rect.Y, width, rect.Height};
    }
    const float height = rect.Width / aspect;
    return {rect.X, rect.Y + (rect.Height - height) / 2.0f, rect.Width, height};
}

// The part of a rectangle a bar fill covers.
ScreenRect BarPart(ScreenRect rect, FillMethod method, FillOrigin origin, float amount)
{
    // Any method but Horizontal is taken as vertical, so callers must keep sweeps away, as Draw
    // does with its bar test.
    if (method == FillMethod::Horizontal)
    {
        // A quarter fill from the right of a rectangle at X 0, 200 wide, is 50 wide and starts at
        // 150. The amount is used as given, without clamping.
        const float width = rect.Width * amount;
        return {origin == FillOrigin::Right ? rect.Right() - width : rect.X, rect.Y, width, rect.Height};
    }
    const float height = rect.Height * amount;
    return {rect.X, origin == FillOrigin::Top ? rect.Top() - height : rect.Y, rect.Width, height};
}

// Draw has dealt with Rounded before it asks, so there the default case means the plain rectangle.
ShapeKind KindOf(CanvasRenderer::Shape shape)
{
    switch (shape)
    {
    case CanvasRenderer::Shape::Circle:
        return ShapeKind::Disc;
    case CanvasRenderer::Shape::Ring:
        return ShapeKind::Ring;
    case CanvasRenderer::Shape::Star:
        return ShapeKind::Star;
    default:
        return ShapeKind::Solid;
    }
}
} // namespace

// The laid-out shapes go into a member, so its storage can serve the next icon as well; the call
// must therefore not be nested inside itself.
void CanvasRenderer::DrawIcon(SpriteBatch& batch, const VectorIcon& icon, ScreenRect rect, Color tint)
{
    icon.Layout(rect, tint, _iconShapes);
    // Kept so that a rotated shape can put the transform back; otherwise its turn would carry over
    // to the shapes after it.
    const Affine2D outer = batch.Transform();
    for (const IconShape& shape : _iconShapes)
    {
        if (shape.What == IconShape::Kind::Triangle)
        {
            // A triangle brings its own corner points, so it needs neither the box nor the
            // rotation below.
            batch.DrawTriangle(shape.Points[0], shape.Points[1], shape.Points[2], shape.Tint);
            continue;
        }
        const ScreenRect box{shape.Center.x - shape.Size.x / 2.0f, shape.Center.y - shape.Size.y / 2.0f, shape.Size.x,
                             shape.Size.y};
        // The turn is the right-hand factor: it happens about the shape's centre first, and the
        // caller's transform then applies to the result. The same test guards the restore below,
        // so the two calls stay paired.
        if (shape.Rotation != 0.0f)
            batch.SetTransform(outer * Affine2D::AroundPivot(shape.Center, shape.Rotation, {1.0f, 1.0f}, {0.0f, 0.0f}));
        if (shape.What == IconShape::Kind::Ellipse)
            batch.DrawShape(box, ShapeKind::Disc, shape.Tint);
        else if (shape.Corner > 0.0f)
            batch.DrawRoundedRect(box, shape.Corner, shape.Tint);
        else
            batch.DrawRect(box, shape.Tint);
        if (shape.Rotation != 0.0f)
            batch.SetTransform(outer);
    }
}

// The match is exact and case-sensitive. Rectangle also serves as the answer "no such shape",
// which LookFor and FindTexture rely on.
CanvasRenderer::Shape CanvasRenderer::ShapeFor(std::string_view sprite)
{
    if (sprite == "circle")
        return Shape::Circle;
    if (sprite == "rounded")
        return Shape::Rounded;
    if (sprite == "ring")
        return Shape::Ring;
    if (sprite == "star")
        return Shape::Star;
    return Shape::Rectangle;
}

CanvasRenderer::Look CanvasRenderer::LookFor(std::string_view sprite, const std::filesystem::path& spriteFolder,
                                             IconLibrary& drawings)
{
    if (sprite.empty())
        return Look::Plain;
    // With an error code the file query does not throw; a path that can't be examined counts as
    // having no picture.
    std::error_code error;
    if (std::filesystem::is_regular_file(spriteFolder / (std::string(sprite) + ".png"), error))
        return Look::Picture;
    // For the answer to agree with Draw, the library has to cover the same folder as the
    // renderer's own.
    if (drawings.Find(sprite) != nullptr)
        return Look::Drawing;
    if (ShapeFor(sprite) != Shape::Rectangle)
        return Look::Shape;
    return IconLibrary::IsIconName(sprite) ? Look::Placeholder : Look::Plain;
}

// The icon library is built from the member, since the parameter has been moved from by then. That
// needs _folder to be declared before _icons, because members are initialised in order of
// declaration.
CanvasRenderer::CanvasRenderer(std::filesystem::path spriteFolder, const GpuFont& font)
    : _folder(std::move(spriteFolder)), _font(font), _icons(_folder)
{
}

CanvasRenderer::~CanvasRenderer() = default;

const Texture* CanvasRenderer::FindTexture(std::string_view sprite)
{
    if (sprite.empty())
        return nullptr;
    // The entry found may hold null, meaning an earlier lookup had no picture to give. A PNG added
    // to the folder after that is not noticed by this renderer.
    if (auto it = _textures.find(sprite); it != _textures.end())
        return it->second.get();
    std::unique_ptr<Texture> texture;
    const std::filesystem::path file = _folder / (std::string(sprite) + ".png");
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error))
        texture = Texture::LoadPng(file.string());
    else if (_icons.Find(sprite) == nullptr && ShapeFor(sprite) == Shape::Rectangle && !IconLibrary::IsIconName(sprite))
        Log::Write("CanvasRenderer: no sprite \"" + std::string(sprite) + "\" (" + file.string() +
                   "); it is drawn as a plain rectangle");
    // Null is stored too, which keeps the warning above to once per name. The textures sit behind
    // unique_ptr, so a returned pointer stays good while the map grows.
    return _textures.emplace(std::string(sprite), std::move(texture)).first->second.get();
}

void CanvasRenderer::Draw(SpriteBatch& batch, const CanvasDrawList& list)
{
    for (const CanvasDrawItem& item : list.Items())
    {
        // Set for unclipped items as well, or they would inherit the clip of the item before.
        batch.SetClip(item.Clipped ? std::optional<ScreenRect>(item.Clip) : std::nullopt);
        if (item.What == CanvasDrawItem::Kind::Label)
        {
            batch.DrawText(_font, item.Text, item.Rect, item.Style, item.Tint);
            continue;
        }
        // A view without a picture ends here and does not fall through to its sprite.
        if (item.View != nullptr)
        {
            // Drawn bottom row first, so the picture is read upside down.
            if (const Texture* picture = _views != nullptr ? _views->Find(*item.View) : nullptr)
                batch.DrawTexture(item.Rect, *picture, {0.0f, 1.0f, 1.0f, -1.0f}, item.Tint);
            continue;
        }
        if (const Texture* texture = FindTexture(item.Sprite))
        {
            const ScreenRect rect =
                item.PreserveAspect
                    ? Fit(item.Rect, static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()))
                    : item.Rect;
            if (item.Filled)
                batch.DrawFilled(rect, item.Tint, item.Method, item.Origin, item.Amount, item.Clockwise, texture);
            else
                batch.DrawTexture(rect, *texture, {0.0f, 0.0f, 1.0f, 1.0f}, item.Tint);
            continue;
        }
        const Shape shape = ShapeFor(item.Sprite);
        // A drawing outranks the plain shape of its name, so "star" can be art too.
        if (!item.Sprite.empty())
        {
            const VectorIcon* icon = _icons.Find(item.Sprite);
            if (icon == nullptr && IconLibrary::IsIconName(item.Sprite))
                icon = &_icons.Icon(item.Sprite);
            // Icons count as square under PreserveAspect: an item of 200 by 100 gets a centred
            // square of 100.
            if (icon != nullptr)
            {
                DrawIcon(batch, *icon, item.PreserveAspect ? Fit(item.Rect, 1.0f) : item.Rect, item.Tint);
                continue;
            }
        }
        if (shape == Shape::Rounded)
        {
            // The corner size follows the item's scale: at 0.5 the radius is 16.
            const float radius = ROUNDED_RADIUS * item.Scale;
            const bool bar = item.Method == FillMethod::Horizontal || item.Method == FillMethod::Vertical;
            // A rounded bar keeps its round ends while it fills; a sweep cuts the plain rectangle.
            if (!item.Filled)
                batch.DrawRoundedRect(item.Rect, radius, item.Tint);
            else if (bar)
                batch.DrawRoundedRect(BarPart(item.Rect, item.Method, item.Origin, item.Amount), radius, item.Tint);
            else
                batch.DrawFilled(item.Rect, item.Tint, item.Method, item.Origin, item.Amount, item.Clockwise);
            continue;
        }
        const ShapeKind kind = KindOf(shape);
        // A solid rectangle has no proportions to keep, so it fills the item's rectangle even
        // under PreserveAspect; discs, rings and stars are fitted into a square.
        const ScreenRect rect = item.PreserveAspect && kind != ShapeKind::Solid ? Fit(item.Rect, 1.0f) : item.Rect;
        if (item.Filled)
            batch.DrawFilledShape(rect, kind, item.Tint, item.Method, item.Origin, item.Amount, item.Clockwise);
        else
            batch.DrawShape(rect, kind, item.Tint);
    }
}
} // namespace Engine::Backend
