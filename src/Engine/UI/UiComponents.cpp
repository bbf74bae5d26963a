/*
 * Ties component names in scene files to functions that copy keyed parameters into a component
 * through its setters. Register enters the names, and a registered function gets the component
 * along with its parameters. Each key read here falls back to the component's current value from
 * the matching getter, so an absent key leaves the property as it was and the defaults stay in the
 * component classes. ReadGraphic serves Image and Text, ReadSelectable serves Button, and
 * ReadChoice turns enum names into values for the readers that need them.
 */
#include "Engine/UI/UiComponents.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CameraView.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace Engine
{
namespace
{
// A name from a short list of choices; an unknown name is an error that lists them.
template <typename E>
E ReadChoice(ComponentParams& params, std::string_view key, E fallback,
             std::initializer_list<std::pair<const char*, E>> choices)
{
    // E comes from fallback alone, as the nested braces of choices give the compiler nothing to
    // deduce it from.
    if (!params.Has(key))
        return fallback;
    const std::string name = params.Require<std::string>(key);
    std::string expected;
    for (const auto& [text, value] : choices)
    {
        // The match is exact and case-sensitive: 'simple' does not find 'Simple'.
        if (name == text)
            return value;
        // The list grows as the search goes on, so it is complete exactly when nothing matched.
        // For "transition" it ends as 'None', 'ColorTint'; the separator is left out before the
        // first name.
        expected += expected.empty() ? "" : ", ";
        expected += std::string("'") + text + "'";
    }
    // No return follows, so Fail must not come back.
    params.Fail(key, "unknown value '" + name + "'; expected one of " + expected);
}

void ReadRectTransform(RectTransform& rect, ComponentParams& params)
{
    // Unlike the numbers in the readers below, these vectors are passed on with no range given.
    rect.SetAnchorMin(params.Get<Vector2>("anchorMin", rect.AnchorMin()));
    rect.SetAnchorMax(params.Get<Vector2>("anchorMax", rect.AnchorMax()));
    rect.SetPivot(params.Get<Vector2>("pivot", rect.Pivot()));
    rect.SetAnchoredPosition(params.Get<Vector2>("anchoredPosition", rect.AnchoredPosition()));
    rect.SetSizeDelta(params.Get<Vector2>("sizeDelta", rect.SizeDelta()));
}

void ReadCanvas(Canvas& canvas, ComponentParams& params)
{
    // The range is that of a signed 16-bit integer.
    canvas.SetSortOrder(params.GetInt("sortOrder", canvas.SortOrder(), -32768, 32767));
    canvas.SetScaleMode(ReadChoice(params, "scaleMode", canvas.GetScaleMode(),
                                   {{"ScaleWithScreenSize", Canvas::ScaleMode::ScaleWithScreenSize},
                                    {"ConstantPixelSize", Canvas::ScaleMode::ConstantPixelSize}}));
    // The remaining keys are read whichever scale mode was chosen, so values for the other mode
    // reach their setters too.
    canvas.SetReferenceResolution(params.Get<Vector2>("referenceResolution", canvas.ReferenceResolution()));
    canvas.SetMatchWidthOrHeight(params.GetFloat("matchWidthOrHeight", canvas.MatchWidthOrHeight(), 0.0f, 1.0f));
    canvas.SetConstantScaleFactor(params.GetFloat("scaleFactor", canvas.ConstantScaleFactor(), 0.01f, 100.0f));
}

void ReadCanvasGroup(CanvasGroup& group, ComponentParams& params)
{
    group.SetAlpha(params.GetFloat("alpha", group.Alpha(), 0.0f, 1.0f));
    group.SetInteractable(params.Get<bool>("interactable", group.Interactable()));
    group.SetBlocksRaycasts(params.Get<bool>("blocksRaycasts", group.BlocksRaycasts()));
    group.SetIgnoreParentGroups(params.Get<bool>("ignoreParentGroups", group.IgnoreParentGroups()));
}

void ReadImage(Image& image, ComponentParams& params)
{
    // Colour, raycast target and enabled come from the shared reader, so an Image takes them under
    // the same keys as a Text.
    UiComponents::ReadGraphic(image, params);
    image.SetSprite(params.Get<std::string>("sprite", image.Sprite()));
    image.SetType(ReadChoice(
        params, "imageType", image.GetType(),
        {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}}));
    // The fill settings are read even when imageType is not Filled, so they are in place if code
    // later switches the type.
    image.SetFillMethod(ReadChoice(params, "fillMethod", image.GetFillMethod(),
                                   {{"Horizontal", Image::FillMethod::Horizontal},
                                    {"Vertical", Image::FillMethod::Vertical},
                                    {"Radial90", Image::FillMethod::Radial90},
                                    {"Radial180", Image::FillMethod::Radial180},
                                    {"Radial360", Image::FillMethod::Radial360}}));
    // The 0 to 3 range is the same for each fill method above.
    image.SetFillOrigin(params.GetInt("fillOrigin", image.FillOrigin(), 0, 3));
    image.SetFillClockwise(params.Get<bool>("fillClockwise", image.FillClockwise()));
    image.SetFillAmount(params.GetFloat("fillAmount", image.FillAmount(), 0.0f, 1.0f));
    image.SetPreserveAspect(params.Get<bool>("preserveAspect", image.PreserveAspect()));
}

void ReadText(Text& text, ComponentParams& params)
{
    UiComponents::ReadGraphic(text, params);
    text.SetText(params.Get<std::string>("text", text.GetText()));
    // The lower limit matches SetFontSize, which raises smaller sizes to 1.
    text.SetFontSize(params.GetInt("fontSize", text.FontSize(), 1, 1000));
    // Without the key a new Text keeps UpperLeft, its class default.
    text.SetAlignment(ReadChoice(params, "alignment", text.Alignment(),
                                 {{"UpperLeft", Text::Anchor::UpperLeft},
                                  {"UpperCenter", Text::Anchor::UpperCenter},
                                  {"UpperRight", Text::Anchor::UpperRight},
                                  {"MiddleLeft", Text::Anchor::MiddleLeft},
                                  {"MiddleCenter", Text::Anchor::MiddleCenter},
                                  {"MiddleRight", Text::Anchor::MiddleRight},
                                  {"LowerLeft", Text::Anchor::LowerLeft},
                                  {"LowerCenter", Text::Anchor::LowerCenter},
                                  {"LowerRight", Text::Anchor::LowerRight}}));
}
} // namespace

void UiComponents::Register(ComponentRegistry& registry)
{
    // The strings are the names scene files use, so renaming one breaks the scenes that hold it.
    registry.Register<RectTransform>("RectTransform", ReadRectTransform);
    registry.Register<Canvas>("Canvas", ReadCanvas);
    registry.Register<CanvasGroup>("CanvasGroup", ReadCanvasGroup);
    registry.Register<Image>("Image", ReadImage);
    registry.Register<Text>("Text", ReadText);
    CameraView::Register(registry);
    registry.Register<RectMask2D>("RectMask2D", [](RectMask2D& mask, ComponentParams& params)
                                  { mask.SetEnabled(params.Get<bool>("enabled", mask.Enabled())); });
    // ScrollRect registers itself, because its reader binds private fields such as _content
    // directly, which needs member access.
    ScrollRect::Register(registry);
    // ReadSelectable takes the base type, so a small lambda adapts it to Button; the same call can
    // serve other subclasses.
    registry.Register<Button>("Button",
                              [](Button& button, ComponentParams& params) { ReadSelectable(button, params); });
}

void UiComponents::ReadSelectable(Selectable& selectable, ComponentParams& params)
{
    selectable.SetInteractable(params.Get<bool>("interactable", selectable.Interactable()));
    // SetTransition evaluates the state again even for an unchanged value, but the look stays
    // untouched until the selectable is enabled.
    selectable.SetTransition(
        ReadChoice(params, "transition", selectable.GetTransition(),
                   {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}}));
}

void UiComponents::ReadGraphic(Graphic& graphic, ComponentParams& params)
{
    // The getters supply the defaults, so a colour or flag set in a derived constructor survives
    // when its key is absent.
    graphic.SetColor(params.Get<Color>("color", graphic.GetColor()));
    graphic.SetRaycastTarget(params.Get<bool>("raycastTarget", graphic.RaycastTarget()));
    graphic.SetEnabled(params.Get<bool>("enabled", graphic.Enabled()));
}
} // namespace Engine
