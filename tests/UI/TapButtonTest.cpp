/*
 * Puts a tap button on a test canvas and checks its sprite, content offset and tint as fingers,
 * interactability and activation change. TapScreen builds the button inside a fade group, and
 * ExpectLook compares what is seen with a Look. Input is queued on the scene's Fingers and read
 * after a Frame call, while activation changes are checked at once, without a frame. The last test
 * goes without TapScreen, to reach a button that has neither picture nor content.
 */
#include "UI/TapButton.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTestScene.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using UI::TapButton;

namespace
{
const Color FACE_COLOR{0.2f, 0.4f, 0.6f, 1.0f};
const Color GRAY = Color::ParseHtml("#CDCBCD").value();

// A tap button with a tinted face and a label as its content, inside a fade group.
struct TapScreen : UiTestScene
{
    // The members are built in the order they stand here, and each uses ones above it. Control
    // comes last because MakeButton needs Object and Face, and because the button takes its
    // content and base color when it is created, so the label and the tinted face must exist by
    // then.
    GameObject& Root = AddCanvas("Canvas").Owner();
    GameObject& Panel = AddElement(Root, "Panel", {0, 0, 1080, 1920});
    CanvasGroup& Group = Panel.AddComponent<CanvasGroup>();
    GameObject& Object = AddElement(Panel, "Buy", {440, 910, 200, 100});
    RectTransform& Label = *AddElement(Object, "Label", {0, 0, 200, 100}).GetComponent<RectTransform>();
    Image& Face = Object.AddComponent<Image>();
    TapButton& Control = MakeButton();

    TapButton& MakeButton()
    {
        // The tint is set before the button is added; the base color the tests expect is the one
        // the face has at that moment.
        Face.SetColor(FACE_COLOR);
        Face.SetSprite("up");
        auto& button = Object.AddComponent<TapButton>();
        button.SetFaces("down", "up");
        return button;
    }

    // The centre of the button: 440 + 200 / 2 = 540 and 910 + 100 / 2 = 960.
    static constexpr Vector2 INSIDE{540, 960};
    static constexpr Vector2 OUTSIDE{100, 100};
};

struct Look
{
    const char* Sprite;
    Vector2 Content;
    Color Tint;
};

void ExpectLook(const TapScreen& s, const Look& look)
{
    EXPECT_EQ(s.Face.Sprite(), look.Sprite);
    EXPECT_EQ(s.Label.AnchoredPosition(), look.Content);
    EXPECT_EQ(s.Face.GetColor(), look.Tint);
}
} // namespace

TEST(TapButton, TakesItsContentAndBaseColorWhenCreated)
{
    TapScreen s;
    EXPECT_EQ(s.Control.Content(), &s.Label);
    EXPECT_EQ(s.Control.Face(), &s.Face);
    EXPECT_EQ(s.Control.BaseColor(), FACE_COLOR);
    EXPECT_EQ(s.Control.GetTransition(), Selectable::Transition::None);
}

TEST(TapButton, PressedFaceAndOffsetGrayWhenDisabledAndBackToTheBaseColor)
{
    TapScreen s;
    const Vector2 sunk = TapButton::PRESSED_POSITION;
    struct Step
    {
        const char* Name;
        std::function<void(TapScreen&)> Act;
        Look Expected;
    };
    // The steps share one screen and each starts from the state the one before left, so their
    // order matters: "slid back" only works while finger 1 is still down from "pressed".
    const Step steps[] = {
        {"as created", [](TapScreen&) {}, {"up", {0, 0}, FACE_COLOR}},
        {"pressed", [](TapScreen& t) { t.Fingers.FingerDown(1, TapScreen::INSIDE); }, {"down", sunk, FACE_COLOR}},
        {"slid off", [](TapScreen& t) { t.Fingers.FingerMove(1, TapScreen::OUTSIDE); }, {"up", {0, 0}, FACE_COLOR}},
        {"slid back", [](TapScreen& t) { t.Fingers.FingerMove(1, TapScreen::INSIDE); }, {"down", sunk, FACE_COLOR}},
        {"released", [](TapScreen& t) { t.Fingers.FingerUp(1, TapScreen::INSIDE); }, {"up", {0, 0}, FACE_COLOR}},
        {"not interactable", [](TapScreen& t) { t.Control.SetInteractable(false); }, {"up", {0, 0}, GRAY}},
        {"interactable again", [](TapScreen& t) { t.Control.SetInteractable(true); }, {"up", {0, 0}, FACE_COLOR}},
        {"its group switches interaction off",
         [](TapScreen& t) { t.Group.SetInteractable(false); },
         {"up", {0, 0}, GRAY}},
        {"and on", [](TapScreen& t) { t.Group.SetInteractable(true); }, {"up", {0, 0}, FACE_COLOR}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.Name);
        step.Act(s);
        s.Frame();
        ExpectLook(s, step.Expected);
    }
}

TEST(TapButton, DisablingWhilePressedPutsTheNormalFaceBack)
{
    TapScreen s;
    s.Fingers.FingerDown(1, TapScreen::INSIDE);
    s.Frame();
    // Makes sure the press has taken effect, as otherwise the "up" below would prove nothing.
    ASSERT_EQ(s.Face.Sprite(), "down");
    s.Object.SetActive(false);
    EXPECT_EQ(s.Face.Sprite(), "up");
    // Changes while it is away are taken up when it comes back.
    s.Control.SetInteractable(false);
    // The tint is still the base color although the control is no longer interactable, and it
    // turns gray with the activation below.
    EXPECT_EQ(s.Face.GetColor(), FACE_COLOR);
    s.Object.SetActive(true);
    ExpectLook(s, {"up", {0, 0}, GRAY});
}

TEST(TapButton, AButtonWithoutContentOrPictureStillWorks)
{
    UiTestScene s;
    GameObject& root = s.AddCanvas("Canvas").Owner();
    GameObject& object = UiTestScene::AddElement(root, "Bare", {0, 0, 100, 100});
    // A child without a RectTransform, which must not be taken as the content.
    object.CreateChild("NotARectangle");
    auto& button = object.AddComponent<TapButton>();
    EXPECT_EQ(button.Content(), nullptr);
    EXPECT_EQ(button.Face(), nullptr);
    // The handlers are called directly, so the press needs no finger and no frame.
    button.OnPointerEnter();
    button.OnPointerDown();
    button.SetInteractable(false);
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Disabled);
}
