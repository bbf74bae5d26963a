/*
 * Checks that CanvasDrawList turns a scene's canvases into one flat list in drawing order, with
 * rectangles in pixels and with colours, fills and clips worked out. A test builds objects through
 * Screens, then calls Names for the order of what is drawn or ItemOf for one graphic's item. Both
 * rebuild the list first, so a change to an object shows in the next call, and an item reference
 * taken earlier must not be used after it. The particle test builds the list itself, since it
 * looks its items up by effect.
 */
#include "Engine/Backend/CanvasDrawList.h"

#include "Engine/Input/Input.h"
#include "Engine/ParticleEffect.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Backend;
using Picture = Engine::Image;

namespace
{
// A 540 x 960 screen under canvases of the default 1080 x 1920 reference: half a pixel per unit.
struct Screens
{
    // Declared before World, so it is destroyed after the canvases that were given its address.
    Screen Display{540, 960};
    Scene World{"UI"};
    // It is not handed World or a canvas: Build takes no argument and finds the canvases itself.
    CanvasDrawList List;

    // Makes a root object whose canvas is measured against Display. Canvases with the same
    // sortOrder are drawn in the order they were made, as the first test expects.
    GameObject& AddCanvas(const std::string& name, int sortOrder = 0)
    {
        GameObject& o = World.CreateGameObject(name);
        o.AddComponent<RectTransform>();
        auto& canvas = o.AddComponent<Canvas>();
        canvas.SetScreen(&Display);
        canvas.SetSortOrder(sortOrder);
        return o;
    }

    // A rectangle placed by its bottom-left corner inside its parent's, in canvas units.
    static GameObject& Add(GameObject& parent, const std::string& name, Rect r = {0, 0, 100, 100})
    {
        GameObject& o = parent.CreateChild(name);
        auto& rt = o.AddComponent<RectTransform>();
        // With both anchors and the pivot at the bottom-left corner, the anchored position is the
        // offset between the two corners and the size delta is the size itself. With the anchors
        // apart, as in the stretched panel further down, the size delta is added to their spread
        // instead.
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({r.x, r.y});
        rt.SetSizeDelta({r.width, r.height});
        return o;
    }

    static Picture& AddPicture(GameObject& parent, const std::string& name, Rect r = {0, 0, 100, 100})
    {
        return Add(parent, name, r).AddComponent<Picture>();
    }

    static Text& AddText(GameObject& parent, const std::string& name, const std::string& text)
    {
        Text& t = Add(parent, name).AddComponent<Text>();
        t.SetText(text);
        return t;
    }

    // Reads the Source of every item, so it suits scenes made of graphics; the particle test
    // matches on Effect instead.
    std::vector<std::string> Names()
    {
        List.Build();
        std::vector<std::string> names;
        for (const CanvasDrawItem& item : List.Items())
            names.push_back(item.Source->Owner().Name());
        return names;
    }

    // The reference points into List and holds until the next call of Names or ItemOf. A graphic
    // that is not in the list throws, which fails the test with the object's name.
    const CanvasDrawItem& ItemOf(const Graphic& graphic)
    {
        List.Build();
        for (const CanvasDrawItem& item : List.Items())
            if (item.Source == &graphic)
                return item;
        throw std::runtime_error("not drawn: " + graphic.Owner().Name());
    }
};

using Names = std::vector<std::string>;
} // namespace

// Top is made first but has sort order 1, so its picture comes last; Bottom and Later share 0 and
// keep the order they were made in. Within Bottom, all of Card's subtree comes before its sibling
// Sticker, so the walk is depth-first, and texts and pictures are not grouped by kind.
TEST(CanvasDrawList, CanvasesBottomFirstAndEachParentBeforeItsChildrenInSiblingOrder)
{
    Screens s;
    GameObject& top = s.AddCanvas("Top", 1);
    GameObject& bottom = s.AddCanvas("Bottom", 0);
    GameObject& later = s.AddCanvas("Later", 0);
    Screens::AddPicture(top, "TopPicture");
    Screens::AddText(later, "LaterText", "later");
    GameObject& card = Screens::AddPicture(bottom, "Card").Owner();
    Screens::AddText(card, "CardLabel", "label");
    Screens::AddPicture(card, "CardIcon");
    Screens::AddPicture(bottom, "Sticker");
    EXPECT_EQ(s.Names(), (Names{"Card", "CardLabel", "CardIcon", "Sticker", "LaterText", "TopPicture"}));
}

// Each case fills the canvas of a fresh Screens and gives the names that must remain. All but the
// last expect a survivor, so a list that came out empty would fail them.
TEST(CanvasDrawList, LeavesOutWhatShowsNothing)
{
    struct Case
    {
        const char* Name;
        // Receives the canvas object, which already has its rectangle and its Canvas.
        std::function<void(GameObject& canvas)> Build;
        Names Drawn;
    };
    const Case cases[] = {
        {"an inactive object and all below it",
         [](GameObject& c)
         {
             // Below keeps its own active flag, so it has to be left out on account of its parent.
             GameObject& hidden = Screens::AddPicture(c, "Hidden").Owner();
             Screens::AddPicture(hidden, "Below");
             hidden.SetActive(false);
             Screens::AddPicture(c, "Shown");
         },
         {"Shown"}},
        {"a disabled graphic, though not its children",
         [](GameObject& c)
         {
             Picture& off = Screens::AddPicture(c, "Off");
             Screens::AddPicture(off.Owner(), "Child");
             // Switches off the component and leaves the object active, so the walk still goes on
             // to Child.
             off.SetEnabled(false);
         },
         {"Child"}},
        {"an object without a rectangle and everything below it",
         [](GameObject& c)
         {
             // Lost has a rectangle of its own, but the walk ends at Plain, which has none.
             GameObject& plain = c.CreateChild("Plain");
             Screens::AddPicture(plain, "Lost");
             Screens::AddPicture(c, "Kept");
         },
         {"Kept"}},
        {"empty texts, clear colours and rectangles without area",
         [](GameObject& c)
         {
             Screens::AddText(c, "Empty", "");
             Screens::AddPicture(c, "Clear").SetColor(Color::Clear());
             // A picture needs both a width and a height: Flat is 100 by 0 units and Thin is 0 by
             // 100.
             Screens::AddPicture(c, "Flat", {0, 0, 100, 0});
             Screens::AddPicture(c, "Thin", {0, 0, 0, 100});
             Screens::AddText(c, "Said", "said");
         },
         {"Said"}},
        {"a filled picture at nothing, and a fade group at zero, though not a group below that ignores it",
         [](GameObject& c)
         {
             Picture& bar = Screens::AddPicture(c, "Bar");
             // The fill amount counts for the Filled type, so without this line an amount of zero
             // would not hide the bar.
             bar.SetType(Picture::Type::Filled);
             bar.SetFillAmount(0.0f);
             GameObject& faded = Screens::AddPicture(c, "Faded").Owner();
             faded.AddComponent<CanvasGroup>().SetAlpha(0.0f);
             // Faded's alpha of zero would hide this child too, but ignoring the parent groups
             // leaves it with its own group's alpha. The walk therefore cannot end at a group that
             // has faded to zero.
             GameObject& own = Screens::AddPicture(faded, "OwnGroup").Owner();
             own.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
         },
         {"OwnGroup"}},
        {"an inactive canvas",
         [](GameObject& c)
         {
             Screens::AddPicture(c, "OnIt");
             c.SetActive(false);
         },
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Screens s;
        c.Build(s.AddCanvas("Canvas"));
        EXPECT_EQ(s.Names(), c.Drawn);
    }
}

// A unit's size in pixels is the canvas scale of 0.5 times the scales of the transforms in
// between, and item.Scale is that product. Plain, directly on the canvas, simply has its numbers
// halved: {100, 200, 300, 400} becomes {50, 100, 150, 200}.
TEST(CanvasDrawList, RectanglesAndTextSizesAreInPixelsAtTheCanvasScale)
{
    Screens s;
    GameObject& canvas = s.AddCanvas("Canvas");
    Picture& plain = Screens::AddPicture(canvas, "Plain", {100, 200, 300, 400});
    // A parent scaled twice over doubles its children's pixels per unit.
    GameObject& zoomed = Screens::Add(canvas, "Zoomed", {1000, 1000, 10, 10});
    // Zoomed's pivot is its bottom-left corner, so that corner stays at (500, 500) pixels. Label
    // then starts at 500 + 5 * 2 * 0.5 = 505 across, is 50 * 2 * 0.5 = 50 wide and has a scale of
    // 2 * 0.5 = 1.
    zoomed.GetTransform().SetLocalScale({2, 2, 1});
    Text& label = Screens::Add(zoomed, "Label", {5, 0, 50, 20}).AddComponent<Text>();
    label.SetText("5");
    label.SetFontSize(30);
    // Stretched over the whole canvas with a 40-unit margin.
    GameObject& panel = canvas.CreateChild("Panel");
    auto& stretched = panel.AddComponent<RectTransform>();
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 1});
    // Added to the anchors' spread of 1080 by 1920 units, this leaves 1000 by 1840, or 500 by 920
    // pixels, starting 40 * 0.5 = 20 pixels in from the corner.
    stretched.SetSizeDelta({-80, -80});
    Picture& back = panel.AddComponent<Picture>();

    struct Case
    {
        const Graphic& Element;
        ScreenRect Pixels;
        float Scale;
    };
    const Case cases[] = {
        {plain, {50, 100, 150, 200}, 0.5f},
        {label, {505, 500, 50, 20}, 1.0f},
        {back, {20, 20, 500, 920}, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Element.Owner().Name());
        const CanvasDrawItem& item = s.ItemOf(c.Element);
        // The item must equal the rectangle that RectTransform reports exactly, so the list and
        // the UI model cannot drift apart; the hand-worked numbers below allow for rounding.
        const Rect model = c.Element.GetRectTransform()->ScreenRect();
        EXPECT_EQ(item.Rect, (ScreenRect{model.x, model.y, model.width, model.height}));
        EXPECT_NEAR(item.Rect.X, c.Pixels.X, 1e-3f);
        EXPECT_NEAR(item.Rect.Y, c.Pixels.Y, 1e-3f);
        EXPECT_NEAR(item.Rect.Width, c.Pixels.Width, 1e-3f);
        EXPECT_NEAR(item.Rect.Height, c.Pixels.Height, 1e-3f);
        EXPECT_FLOAT_EQ(item.Scale, c.Scale);
    }
    const CanvasDrawItem& text = s.ItemOf(label);
    EXPECT_EQ(text.What, CanvasDrawItem::Kind::Label);
    EXPECT_EQ(text.Text, "5");
    // The font size of 30 times the label's scale of 1. Directly on the canvas, at a scale of 0.5,
    // it would be 15.
    EXPECT_FLOAT_EQ(text.Style.PixelSize, 30.0f);
    EXPECT_TRUE(text.Style.Wrap);
}

// The text's single anchor value is split into a horizontal and a vertical part, and the table
// pairs all nine anchors with their two halves.
TEST(CanvasDrawList, TextsSitInTheirRectangleAsAligned)
{
    struct Case
    {
        Text::Anchor Anchor;
        HorizontalAlignment Horizontal;
        VerticalAlignment Vertical;
    };
    using H = HorizontalAlignment;
    using V = VerticalAlignment;
    const Case cases[] = {
        {Text::Anchor::UpperLeft, H::Left, V::Top},         {Text::Anchor::UpperCenter, H::Center, V::Top},
        {Text::Anchor::UpperRight, H::Right, V::Top},       {Text::Anchor::MiddleLeft, H::Left, V::Middle},
        {Text::Anchor::MiddleCenter, H::Center, V::Middle}, {Text::Anchor::MiddleRight, H::Right, V::Middle},
        {Text::Anchor::LowerLeft, H::Left, V::Bottom},      {Text::Anchor::LowerCenter, H::Center, V::Bottom},
        {Text::Anchor::LowerRight, H::Right, V::Bottom},
    };
    Screens s;
    Text& text = Screens::AddText(s.AddCanvas("Canvas"), "Text", "aligned");
    // The same text is realigned for each case, so the alignment has to be read anew at every
    // build.
    for (const Case& c : cases)
    {
        text.SetAlignment(c.Anchor);
        const CanvasDrawItem& item = s.ItemOf(text);
        EXPECT_EQ(item.Style.Horizontal, c.Horizontal) << static_cast<int>(c.Anchor);
        EXPECT_EQ(item.Style.Vertical, c.Vertical) << static_cast<int>(c.Anchor);
    }
}

// Colour and tint multiply channel by channel: (0.5, 0.6, 0.8, 0.9) times (0.5, 1, 0.5, 0.5) gives
// (0.25, 0.6, 0.4, 0.45). The cases vary the groups alone, which change the alpha and must leave
// red, green and blue as they are.
TEST(CanvasDrawList, ColoursAreColourTimesTintWithTheFadeGroupsAlpha)
{
    struct Case
    {
        const char* Name;
        // Groups on the canvas's parent (no rectangle), the canvas, the panel and the element.
        std::vector<float> Above, OnCanvas, OnPanel, OnElement;
        bool ElementIgnoresParents;
    };
    const Case cases[] = {
        {"no groups", {}, {}, {}, {}, false},
        {"one group", {}, {}, {0.5f}, {}, false},
        {"nested groups multiply", {}, {0.5f}, {0.5f}, {0.8f}, false},
        {"two groups on one object", {}, {}, {0.5f, 0.4f}, {}, false},
        {"a group above the canvas", {0.25f}, {}, {}, {}, false},
        {"a group that ignores its parents", {0.5f}, {0.5f}, {0.5f}, {0.9f}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Screens s;
        // Built by hand because AddCanvas makes root objects, while the groups in Above need an
        // object over the canvas. Holder has no rectangle, yet the canvas below it is still drawn,
        // unlike what lies below such an object inside a canvas.
        GameObject& holder = s.World.CreateGameObject("Holder");
        GameObject& canvas = holder.CreateChild("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>().SetScreen(&s.Display);
        GameObject& panel = Screens::Add(canvas, "Panel");
        Picture& element = Screens::AddPicture(panel, "Element");
        element.SetColor({0.5f, 0.6f, 0.8f, 0.9f});
        element.SetTintColor({0.5f, 1.0f, 0.5f, 0.5f});
        const auto groups = [](GameObject& o, const std::vector<float>& alphas)
        {
            for (float alpha : alphas)
                o.AddComponent<CanvasGroup>().SetAlpha(alpha);
        };
        groups(holder, c.Above);
        groups(canvas, c.OnCanvas);
        groups(panel, c.OnPanel);
        groups(element.Owner(), c.OnElement);
        // Needs a group on the element, so a case that sets this flag must list at least one
        // OnElement alpha.
        if (c.ElementIgnoresParents)
            element.Owner().GetComponent<CanvasGroup>()->SetIgnoreParentGroups(true);

        const Color tint = s.ItemOf(element).Tint;
        EXPECT_FLOAT_EQ(tint.r, 0.25f);
        EXPECT_FLOAT_EQ(tint.g, 0.6f);
        EXPECT_FLOAT_EQ(tint.b, 0.4f);
        // The groups' share is taken from EffectiveAlpha, so the list has to follow the engine's
        // own rule for nested groups.
        EXPECT_FLOAT_EQ(tint.a, 0.45f * CanvasGroup::EffectiveAlpha(element.Owner()));
    }
}

// The button puts the colour of its state into the tint of the picture on its object, and the list
// multiplies that by the picture's own colour. The face's green of 0.5 therefore shows as half the
// green of the current state.
TEST(CanvasDrawList, AButtonsLookComesThroughItsFacesTint)
{
    Screens s;
    Input fingers;
    EventSystem events(fingers);
    GameObject& canvas = s.AddCanvas("Canvas");
    Picture& face = Screens::AddPicture(canvas, "Face", {0, 0, 400, 200});
    face.SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    Button& button = face.Owner().AddComponent<Button>();
    const Selectable::ColorBlock looks = button.Colors();

    // Runs one frame in the order it needs: the input takes in the touches reported since the last
    // frame, the event system passes them to the button, and then the list is built. Building
    // before the update would show the state of the frame before.
    const auto frame = [&]
    {
        fingers.BeginFrame();
        events.Update();
        return s.ItemOf(face).Tint;
    };
    EXPECT_FLOAT_EQ(frame().g, 0.5f * looks.Normal.g);
    // The face is 400 by 200 units, so 200 by 100 pixels, and this touch lands on its centre.
    fingers.FingerDown(0, {100, 50});
    EXPECT_FLOAT_EQ(frame().g, 0.5f * looks.Pressed.g);
    fingers.FingerUp(0, {100, 50});
    EXPECT_FLOAT_EQ(frame().g, 0.5f * looks.Normal.g);
    button.SetInteractable(false);
    // The face's own red and alpha are 1, so the disabled colour comes through unchanged in the
    // two channels checked.
    const Color disabled = frame();
    EXPECT_FLOAT_EQ(disabled.r, looks.Disabled.r);
    EXPECT_FLOAT_EQ(disabled.a, looks.Disabled.a);
}

// The picture's origin is a bare number whose meaning depends on the method: 1 is the right for
// Horizontal, the top for Vertical, the top left for Radial90, the left for Radial180 and the
// right for Radial360. The item names the edge or corner, so the table is the whole translation
// between the two.
TEST(CanvasDrawList, PicturesCarryTheirSpriteAndTheirFill)
{
    using Method = Picture::FillMethod;
    struct Case
    {
        Method Model;
        int Origin;
        FillMethod Drawn;
        FillOrigin DrawnOrigin;
    };
    const Case cases[] = {
        {Method::Horizontal, 0, FillMethod::Horizontal, FillOrigin::Left},
        {Method::Horizontal, 1, FillMethod::Horizontal, FillOrigin::Right},
        {Method::Vertical, 0, FillMethod::Vertical, FillOrigin::Bottom},
        {Method::Vertical, 1, FillMethod::Vertical, FillOrigin::Top},
        {Method::Radial90, 0, FillMethod::Radial90, FillOrigin::BottomLeft},
        {Method::Radial90, 1, FillMethod::Radial90, FillOrigin::TopLeft},
        {Method::Radial90, 2, FillMethod::Radial90, FillOrigin::TopRight},
        {Method::Radial90, 3, FillMethod::Radial90, FillOrigin::BottomRight},
        {Method::Radial180, 0, FillMethod::Radial180, FillOrigin::Bottom},
        {Method::Radial180, 1, FillMethod::Radial180, FillOrigin::Left},
        {Method::Radial180, 2, FillMethod::Radial180, FillOrigin::Top},
        {Method::Radial180, 3, FillMethod::Radial180, FillOrigin::Right},
        {Method::Radial360, 0, FillMethod::Radial360, FillOrigin::Bottom},
        {Method::Radial360, 1, FillMethod::Radial360, FillOrigin::Right},
        {Method::Radial360, 2, FillMethod::Radial360, FillOrigin::Top},
        {Method::Radial360, 3, FillMethod::Radial360, FillOrigin::Left},
        // Origins beyond a method's own count as its first.
        {Method::Horizontal, 3, FillMethod::Horizontal, FillOrigin::Left},
        {Method::Radial360, 7, FillMethod::Radial360, FillOrigin::Bottom},
    };
    Screens s;
    Picture& ring = Screens::AddPicture(s.AddCanvas("Canvas"), "Ring");
    ring.SetSprite("ring");
    ring.SetType(Picture::Type::Filled);
    ring.SetFillAmount(0.3f);
    ring.SetFillClockwise(false);
    ring.SetPreserveAspect(true);
    for (const Case& c : cases)
    {
        ring.SetFillMethod(c.Model);
        ring.SetFillOrigin(c.Origin);
        const CanvasDrawItem& item = s.ItemOf(ring);
        SCOPED_TRACE(std::to_string(static_cast<int>(c.Model)) + "/" + std::to_string(c.Origin));
        EXPECT_EQ(item.Method, c.Drawn);
        EXPECT_EQ(item.Origin, c.DrawnOrigin);
    }
    // The ring still has the last case's method and origin; these checks cover the fields that
    // stay the same through the loop.
    const CanvasDrawItem& item = s.ItemOf(ring);
    EXPECT_EQ(item.What, CanvasDrawItem::Kind::Picture);
    EXPECT_EQ(item.Sprite, "ring");
    EXPECT_TRUE(item.Filled);
    EXPECT_FLOAT_EQ(item.Amount, 0.3f);
    EXPECT_FALSE(item.Clockwise);
    EXPECT_TRUE(item.PreserveAspect);
    // Simple and sliced pictures are drawn whole, whatever their fill says.
    ring.SetType(Picture::Type::Sliced);
    // The amount is still 0.3 and the method is still set, so the type alone decides whether the
    // item is filled.
    EXPECT_FALSE(s.ItemOf(ring).Filled);
}

TEST(CanvasDrawList, APlayingEffectDrawsItsParticlesAboutItsPlaceFadingWithItsGroup)
{
    // The money panel's coin blast sits on an object without a rectangle: it is drawn at its
    // local x and y in the panel's rectangle, here 40 units right of the panel's corner at
    // (100, 200), so about (70, 100) pixels at half a pixel per unit.
    Screens s;
    GameObject& canvas = s.AddCanvas("Canvas");
    GameObject& panel = Screens::Add(canvas, "Money", {100, 200, 300, 100});
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& blast = panel.CreateChild("Blast");
    blast.GetTransform().SetLocalPosition({40, 0, 0});
    ParticleEffect& coins = blast.AddComponent<ParticleEffect>();
    coins.SetLook(ParticleLook::Defaults(ParticleLook::Style::Coins));
    coins.SetDuration(1.0f);
    // Copies the effect's items out of the list, because the next build replaces them.
    auto particles = [&s, &coins]
    {
        s.List.Build();
        std::vector<CanvasDrawItem> items;
        for (const CanvasDrawItem& item : s.List.Items())
            if (item.Effect == &coins)
                items.push_back(item);
        return items;
    };
    EXPECT_TRUE(particles().empty());

    coins.Play();
    // Thirty steps of 1/60 second make half a second, the middle of the effect's duration.
    for (int i = 0; i < 30; ++i)
        s.World.UpdateBehaviours(FrameTime{1.0f / 60.0f, 1.0f / 60.0f, 0.0f, 0.0f, 0});
    const auto items = particles();
    // Stops the test when the count is wrong; with no items the loop below would check nothing.
    ASSERT_EQ(items.size(), static_cast<std::size_t>(coins.Look().Count));
    // At half a second the coins are at the top of their throw: up to a unit of flight (100
    // canvas units, 50 pixels) above the blast and to its sides.
    for (const CanvasDrawItem& item : items)
    {
        // An item's rectangle is given by its corner and size, so the centre is worked out to
        // compare it with the effect's place.
        const float x = item.Rect.X + item.Rect.Width / 2.0f;
        const float y = item.Rect.Y + item.Rect.Height / 2.0f;
        EXPECT_NEAR(x, 70.0f, 50.0f);
        EXPECT_GT(y, 100.0f);
        EXPECT_LT(y, 160.0f);
        EXPECT_EQ(item.Sprite, "circle");
        // This is the panel group's alpha alone, so the coins themselves are still opaque halfway
        // through.
        EXPECT_FLOAT_EQ(item.Tint.a, 0.5f);
        // A look's size is in world units of 100 canvas units each, drawn here at half a pixel per
        // unit: a size of 0.2 would be 10 pixels.
        EXPECT_NEAR(item.Rect.Height, coins.Look().Size * 100.0f * 0.5f, 1e-3f);
    }
    // Brings the total to 61 steps, just past the duration of one second; the sum of 60 rounded
    // steps could fall slightly short of it.
    for (int i = 0; i < 31; ++i)
        s.World.UpdateBehaviours(FrameTime{1.0f / 60.0f, 1.0f / 60.0f, 0.0f, 0.0f, 0});
    EXPECT_TRUE(particles().empty());
}

// In pixels, Inside reaches from (50, 300) to (250, 400) and crosses the frame's top at 350, so it
// stays with a clip. Below spans heights -100 to 0, wholly under the frame's bottom at 50, so it
// is left out.
TEST(CanvasDrawList, AMaskClipsWhatIsBelowItAndLeavesOutWhatLiesWhollyOutside)
{
    Screens s;
    GameObject& canvas = s.AddCanvas("Main");
    Picture& frame = s.AddPicture(canvas, "Frame", {100, 100, 400, 600});
    frame.Owner().AddComponent<RectMask2D>();
    Picture& inside = s.AddPicture(frame.Owner(), "Inside", {0, 500, 400, 200});
    s.AddPicture(frame.Owner(), "Below", {0, -300, 400, 200});
    Picture& free = s.AddPicture(canvas, "Free", {0, 0, 50, 50});

    EXPECT_EQ(s.Names(), (Names{"Frame", "Inside", "Free"}));
    // Half a pixel per unit: the frame is (50, 50) to (250, 350) on the screen.
    const CanvasDrawItem& cut = s.ItemOf(inside);
    EXPECT_TRUE(cut.Clipped);
    // The clip is the mask's whole rectangle and not its overlap with Inside, which would be only
    // 50 pixels high.
    EXPECT_EQ(cut.Clip, (ScreenRect{50, 50, 200, 300}));
    EXPECT_FALSE(s.ItemOf(frame).Clipped) << "the mask's own picture is its frame";
    EXPECT_FALSE(s.ItemOf(free).Clipped);

    frame.Owner().GetComponent<RectMask2D>()->SetEnabled(false);
    // Below also lies under the screen's bottom edge, yet it returns once the mask is off: the
    // mask left it out, not the edge of the screen.
    EXPECT_EQ(s.Names(), (Names{"Frame", "Inside", "Below", "Free"}));
}
