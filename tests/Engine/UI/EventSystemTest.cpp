/*
 * Stacks overlapping elements on two canvases and compares the names a ray cast returns, topmost
 * first, after changes to groups, siblings, active flags and sort orders. Layered builds the stack
 * and NamesAt turns the hits into names. Ray casts see changes at once, whereas the state of a
 * finger moves on when Frame runs. Points are in screen pixels while elements are laid out in
 * canvas units, so the two differ once the screen is resized.
 */
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiTestScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// Everything overlaps the point (540, 960): a backdrop, a card with a label (no ray casts) and an
// icon, a sticker drawn after the card, and on a higher canvas a popup inside a fade group.
struct Layered : UiTestScene
{
    Canvas& MainCanvas = AddCanvas("Main", 0);
    GameObject& Main = MainCanvas.Owner();
    // Both the picture and its object are kept where cases need them, because disabling a
    // component and deactivating an object give different results.
    Image& BackImage = AddImage(Main, "Back", {0, 0, 1080, 1920});
    GameObject& Back = BackImage.Owner();
    // Covers x 340 to 740 and y 760 to 1160.
    Image& CardImage = AddImage(Main, "Card", {340, 760, 400, 400});
    GameObject& Card = CardImage.Owner();
    // Relative to the card: 340 + 100 and 760 + 150 put its corner at (440, 910), and its 200 x
    // 100 size covers the middle point.
    Text& LabelText = AddElement(Card, "Label", {100, 150, 200, 100}).AddComponent<Text>();
    GameObject& Label = LabelText.Owner();
    Image& IconImage = AddImage(Card, "Icon", {150, 150, 100, 100});
    // Ends at (700, 1100). As a later sibling of the card it is drawn over the card and the card's
    // icon.
    Image& StickerImage = AddImage(Main, "Sticker", {500, 900, 200, 200});
    GameObject& Sticker = StickerImage.Owner();
    Canvas& PopupCanvas = AddCanvas("Popups", 1);
    GameObject& Popups = PopupCanvas.Owner();
    // Has a group but no picture, so it never turns up in the hits although it covers the whole
    // canvas.
    GameObject& Dim = AddElement(Popups, "Dim", {0, 0, 1080, 1920});
    CanvasGroup& DimGroup = Dim.AddComponent<CanvasGroup>();
    // Covers x 390 to 690 and y 860 to 1160.
    GameObject& Popup = AddImage(Dim, "Popup", {390, 860, 300, 300}).Owner();

    Layered() { LabelText.SetRaycastTarget(false); }

    static Image& AddImage(GameObject& parent, const std::string& name, Rect r)
    {
        return AddElement(parent, name, r).AddComponent<Image>();
    }

    // The caller owns the hits, so it can reuse the vector and look at the other fields after
    // comparing names.
    std::vector<std::string> NamesAt(Vector2 point, std::vector<RaycastResult>& hits) const
    {
        Events.Raycast(point, hits);
        std::vector<std::string> names;
        for (const RaycastResult& hit : hits)
            names.push_back(hit.Object->Name());
        return names;
    }
};

using Names = std::vector<std::string>;
} // namespace

// The higher canvas comes first. Within a canvas a later sibling lies over an earlier one with its
// children, and a child lies over its parent: sticker, icon, card, backdrop.
TEST(EventSystem, RaycastListsTheElementsUnderAPointTopMostFirst)
{
    struct Case
    {
        const char* Name;
        std::function<void(Layered&)> Change;
        // In pixels, which equal canvas units here. The point (740, 1160) is the card's far
        // corner, 340 + 400 and 760 + 400. Far edges do not belong to a rectangle, so the backdrop
        // alone is hit.
        Vector2 Point;
        Names Expected;
    };
    const Vector2 middle{540, 960};
    const Case cases[] = {
        {"as built", [](Layered&) {}, middle, {"Popup", "Sticker", "Icon", "Card", "Back"}},
        {"a fade group that lets ray casts through hides its popup",
         [](Layered& s) { s.DimGroup.SetBlocksRaycasts(false); },
         middle,
         {"Sticker", "Icon", "Card", "Back"}},
        {"a group that ignores its parents decides alone",
         [](Layered& s)
         {
             s.DimGroup.SetBlocksRaycasts(false);
             // With rays let through by the outer group the popup would be gone, as in the case
             // before. Its own group cuts that off and blocks rays by default, so it is back.
             s.Popup.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
         },
         middle,
         {"Popup", "Sticker", "Icon", "Card", "Back"}},
        {"an inactive object is skipped with its children",
         [](Layered& s) { s.Card.SetActive(false); },
         middle,
         {"Popup", "Sticker", "Back"}},
        {"a disabled picture is skipped, its children are not",
         [](Layered& s) { s.CardImage.SetEnabled(false); },
         middle,
         {"Popup", "Sticker", "Icon", "Back"}},
        {"a label that takes ray casts is under its later sibling",
         [](Layered& s) { s.LabelText.SetRaycastTarget(true); },
         middle,
         {"Popup", "Sticker", "Icon", "Label", "Card", "Back"}},
        {"the first sibling is drawn first, under everything",
         [](Layered& s) { s.Sticker.GetTransform().SetAsFirstSibling(); },
         middle,
         {"Popup", "Icon", "Card", "Back", "Sticker"}},
        {"a lower sort order puts the whole canvas underneath",
         [](Layered& s) { s.PopupCanvas.SetSortOrder(-1); },
         middle,
         {"Sticker", "Icon", "Card", "Back", "Popup"}},
        {"on equal sort orders the newer canvas is on top",
         [](Layered& s) { s.PopupCanvas.SetSortOrder(0); },
         middle,
         {"Popup", "Sticker", "Icon", "Card", "Back"}},
        {"an inactive canvas is skipped",
         [](Layered& s) { s.Popups.SetActive(false); },
         middle,
         {"Sticker", "Icon", "Card", "Back"}},
        {"the far edges are outside", [](Layered&) {}, {740, 1160}, {"Back"}},
        {"off the screen", [](Layered&) {}, {-1, 10}, {}},
    };

    // One vector for every query, as the touch facade does: each query replaces what it holds.
    std::vector<RaycastResult> hits;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Layered scene;
        // No frame runs between the change and the query, so the ray cast has to work from the
        // current state of the scene.
        c.Change(scene);
        EXPECT_EQ(scene.NamesAt(c.Point, hits), c.Expected);
    }
}

TEST(EventSystem, RaycastFollowsTheCanvasScaleAndReportsTheOrderKeys)
{
    Layered scene;
    // Twice the size in both directions, so the scale becomes 2 and a canvas point (x, y) lies at
    // pixel (2x, 2y). The scene was built before the resize and has to follow it.
    scene.Display.SetSize(2160, 3840);
    std::vector<RaycastResult> hits;
    // (1080, 1920) pixels is the middle point in canvas units.
    EXPECT_EQ(scene.NamesAt({1080, 1920}, hits), (Names{"Popup", "Sticker", "Icon", "Card", "Back"}));
    // The sticker's far corner is (700, 1100) canvas units: half a unit inside it, then on it.
    EXPECT_EQ(scene.NamesAt({1399, 2199}, hits), (Names{"Sticker", "Card", "Back"}));
    // The popup ends at x 690 and the icon at 590, so neither is hit near 700, while the card
    // reaches to 740.
    EXPECT_EQ(scene.NamesAt({1400, 2200}, hits), (Names{"Card", "Back"}));
    // Asked again because the vector holds the hits of the last query, which was at another point.
    scene.NamesAt({1080, 1920}, hits);
    EXPECT_EQ(hits[0].SortOrder, 1);
    EXPECT_EQ(hits[0].RootCanvas, &scene.PopupCanvas);
    // The sticker and the icon share a canvas and so a sort order, which leaves the depth to order
    // them. The popup is not compared, as it is on another canvas.
    EXPECT_GT(hits[1].Depth, hits[2].Depth);
}

TEST(EventSystem, AFingerCountsAsOverTheInterfaceWhileItIsDown)
{
    Layered scene;
    // The backdrop fills the canvas and would put the second finger over the interface too.
    scene.Back.SetActive(false);
    scene.Fingers.FingerDown(0, {540, 960});
    scene.Fingers.FingerDown(1, {20, 20});
    scene.Frame();
    EXPECT_TRUE(scene.Events.IsPointerOverGameObject(0));
    EXPECT_FALSE(scene.Events.IsPointerOverGameObject(1));
    // The mouse is a pointer of its own, and a finger over an element does not count for it.
    EXPECT_FALSE(scene.Events.IsPointerOverGameObject(EventSystem::MOUSE_POINTER_ID));
    // Asks about a point, not a pointer, so it depends on no finger.
    EXPECT_TRUE(scene.Events.IsOverAnyElement({540, 960}));
    EXPECT_FALSE(scene.Events.IsOverAnyElement({20, 20}));

    scene.Fingers.FingerUp(0, {540, 960});
    scene.Frame();
    EXPECT_TRUE(scene.Events.IsPointerOverGameObject(0)); // its Ended frame
    // The finger is forgotten one frame after its release, so code that reacts to the release can
    // still ask what it was over.
    scene.Frame();
    EXPECT_FALSE(scene.Events.IsPointerOverGameObject(0));
}
