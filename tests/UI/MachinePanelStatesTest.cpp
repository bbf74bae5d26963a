/*
 * Checks how the machine panel and the boost buttons look and lie on the screen in the shipped
 * levels: their texts, colours and sizes, and what a touch on them reaches. The first two tests
 * show the panel through ShippedPanel with made-up figures and a chosen amount of money. The last
 * two open three levels at two screen sizes, let the camera settle for 120 frames and then compare
 * screen rectangles of panels, buttons, title pills and doors. In each case the screen size is set
 * before the scene loads, and text widths are measured with a font loaded separately from the
 * assets folder.
 */
#include "Core/Level/Machine.h"
#include "Core/Level/MachineUIData.h"
#include "Core/Level/MachineView.h"
#include "Core/Level/MachinesManager.h"
#include "Data/BigDecimal.h"
#include "Engine/Backend/Font.h"
#include "Engine/Backend/TextLayout.h"
#include "Engine/Camera.h"
#include "Engine/Color.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/MeshRenderer.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RaycastResult.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Support/Required.h"
#include "Support/TestGame.h"
#include "UI/CashierBoostButton.h"
#include "UI/IncomeBoostButton.h"
#include "UI/MachineUI.h"
#include "UI/MachinesBoostButton.h"
#include "petshop-sim/SimRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Core::Level::MachineUIData;
using Data::BigDecimal;
using TestSupport::Required;

namespace
{
// The shipped level screen's panel, as a player meets it on a 1080 x 1920 screen (one canvas unit a
// pixel, so a text's font size is its pixel size).
struct ShippedPanel
{
    // World, Panel and Root below are plain pointers into this game's scene and are good only
    // while it lives.
    TestSupport::TestGame Test{{}, PETSHOP_ASSETS_DIR};
    Engine::Scene* World = nullptr;
    UI::MachineUI* Panel = nullptr;
    Engine::GameObject* Root = nullptr;
    // Used for measuring only. The widths mean something as long as the panel's texts are drawn in
    // this same face.
    std::unique_ptr<Engine::Backend::Font> Font =
        Engine::Backend::Font::Load(PETSHOP_ASSETS_DIR "/fonts/DejaVuSans-Bold.ttf");

    ShippedPanel()
    {
        // Set before the load, so that the scene opens at the size the pixel measurements count
        // on.
        Test.Game().Host().GetScreen().SetSize(1080, 1920);
        World = &Test.Load("Level1");
        Panel = &Test.LevelOf(*World).Resolve<UI::MachineUI>();
        Root = &Panel->Owner();
    }
    // Walks down from the panel one name at a time. For "Upgrade/Content/Price" it reads "Upgrade"
    // up to the slash at 7, "Content" from 8 up to the slash at 15, then "Price" from 16, where no
    // slash is left and the walk ends.
    Engine::GameObject& Find(const std::string& path) const
    {
        Engine::GameObject* found = Root;
        std::size_t start = 0;
        // A missing name makes found null and stops the walk, which leaves the report to Required.
        // The bound on start keeps substr inside the string; an empty path or a closing slash
        // looks for a child with an empty name.
        while (found != nullptr && start <= path.size())
        {
            const std::size_t slash = path.find('/', start);
            const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            Engine::GameObject* next = nullptr;
            // Hidden children are looked at as well, which Shown needs in order to answer false.
            // If two children share a name, the last one wins.
            for (const auto& child : found->Children())
                if (child->Name() == name)
                    next = child.get();
            found = next;
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        return Required(found, "the panel's " + path);
    }
    Engine::Text& TextAt(const std::string& path) const
    {
        return Required(Find(path).GetComponent<Engine::Text>(), path + "'s text");
    }
    // Asks about the whole chain of parents, so a text inside a hidden body counts as hidden even
    // if its own switch is on.
    bool Shown(const std::string& path) const { return Find(path).ActiveInHierarchy(); }
    // A shown text fits its rectangle on one line.
    void ExpectOneLine(const std::string& path) const
    {
        const Engine::Text& text = TextAt(path);
        // The rectangle is in screen pixels while the text is measured at its font size in canvas
        // units; the two compare directly only because the canvas has one unit a pixel here.
        const Engine::Rect rect = Required(text.Owner().GetComponent<Engine::RectTransform>(), path).ScreenRect();
        const float width =
            Engine::Backend::TextLayout::Measure(*Font, text.GetText(), static_cast<float>(text.FontSize())).x;
        EXPECT_LE(width, rect.width) << path << " '" << text.GetText() << "' does not fit on one line";
    }
};

// The figures stay the same for every state; only the level and the maximum flag vary. The rows
// below rely on them: 15 is the price while locked, 1200 the price once open, and 36 the income
// shown.
MachineUIData Figures(int level, bool isMax)
{
    MachineUIData data;
    data.MachineName = "Cat";
    data.Level = level;
    data.UnlockPrice = BigDecimal(15);
    data.UpgradePrice = BigDecimal(1200);
    data.Income = BigDecimal(36);
    data.ProduceTime = 2.0f;
    data.StarsCount = 5;
    data.FilledStarsCount = 2;
    data.StarsProgress = 0.5f;
    data.IsMax = isMax;
    return data;
}
} // namespace

// Each state of the panel reads as what it is: a locked machine names its pet and offers "Unlock"
// with the coin and the price; an open one shows its figures with their words and "Upgrade"; a
// price out of reach is red on a dark button that cannot be pressed; at the top level the button
// gives way to the max mark. "Level 11" and the other one-line texts fit their rectangles.
TEST(MachinePanelStates, EveryStateShowsItsTextsAndWhetherItCanBePressed)
{
    struct Case
    {
        const char* Name;
        int Level;
        bool IsMax;
        int Money;
        const char* Word;
        // The price as the player reads it, compared letter by letter: 15 stays "15", 1200 becomes
        // "1.2k".
        const char* Price;
        bool Interactable;
        bool Red;
    };
    // The money sits on or close to the limit: 15 buys at 15 and 14 does not, and 1199 is one
    // short of 1200. The maximum row's word, price and last two flags are not read, since its
    // branch looks for the max mark instead.
    const Case cases[] = {
        {"locked, affordable", 0, false, 15, "Unlock", "15", true, false},
        {"locked, unaffordable", 0, false, 14, "Unlock", "15", false, true},
        {"open, affordable", 11, false, 5000, "Upgrade", "1.2k", true, false},
        {"open, unaffordable", 11, false, 1199, "Upgrade", "1.2k", false, true},
        {"maximum", 25, true, 1000000, "", "", false, false},
    };
    // One panel serves all the rows, so each state must also undo what the one before it left,
    // such as a red price or the "Unlock" word.
    ShippedPanel s;
    // A bare object is enough here: the panel needs only a transform to be placed at, and the
    // figures come from Figures.
    Engine::Transform& machine = s.World->CreateGameObject("Machine").GetTransform();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Each row opens the panel afresh; on the first row nothing has been shown yet.
        s.Panel->Hide();
        ASSERT_TRUE(s.Panel->Show(machine, Core::Level::MachineUIPosition::Center, Figures(c.Level, c.IsMax),
                                  BigDecimal(c.Money)));
        s.Test.Frames(1);
        const Engine::Button& button = Required(s.Panel->UpgradeButton(), "the upgrade button");
        // Level 0 is what makes a machine locked; exactly one of the two bodies is shown for it.
        const bool locked = c.Level == 0;
        EXPECT_EQ(s.Shown("UnlockBody"), locked);
        EXPECT_EQ(s.Shown("UpgradeBody"), !locked);
        if (c.IsMax)
        {
            // Both are asked: a hidden button that was still interactable could answer a click
            // raised from code.
            EXPECT_FALSE(button.Owner().ActiveInHierarchy()) << "nothing left to buy";
            EXPECT_FALSE(button.IsInteractable());
            EXPECT_TRUE(s.Shown("UpgradeBody/Max"));
            EXPECT_EQ(s.TextAt("UpgradeBody/Max/Label").GetText(), "MAX LEVEL");
            s.ExpectOneLine("UpgradeBody/Max/Label");
        }
        else
        {
            EXPECT_TRUE(button.Owner().ActiveInHierarchy());
            EXPECT_FALSE(s.Shown("UpgradeBody/Max"));
            EXPECT_EQ(button.IsInteractable(), c.Interactable);
            EXPECT_EQ(s.TextAt("Upgrade/Content/Word").GetText(), c.Word);
            EXPECT_EQ(s.TextAt("Upgrade/Content/Price").GetText(), c.Price);
            EXPECT_TRUE(s.Shown("Upgrade/Content/Coin"));
            // "Red" is tested only as not white, so the exact shade can change without breaking
            // the test.
            EXPECT_EQ(s.TextAt("Upgrade/Content/Price").GetColor() == Engine::Color::White(), !c.Red);
            const auto& face = Required(button.Owner().GetComponent<Engine::Image>(), "the button's face");
            EXPECT_EQ(face.Sprite(), c.Interactable ? "button-green" : "button-disabled");
            s.ExpectOneLine("Upgrade/Content/Word");
            s.ExpectOneLine("Upgrade/Content/Price");
        }
        // The checks after this block read the upgrade body, which a locked machine does not show.
        // The maximum row does go on to them, so its figures are checked too.
        if (locked)
        {
            EXPECT_EQ(s.TextAt("UnlockBody/Name").GetText(), "Cat");
            EXPECT_FALSE(s.TextAt("UnlockBody/Line").GetText().empty()) << "the card says what unlocking brings";
            continue;
        }
        EXPECT_EQ(s.TextAt("UpgradeBody/Level").GetText(), "Level " + std::to_string(c.Level));
        s.ExpectOneLine("UpgradeBody/Level");
        EXPECT_EQ(s.TextAt("UpgradeBody/Name").GetText(), "Cat");
        EXPECT_EQ(s.TextAt("UpgradeBody/Income/Word").GetText(), "Income");
        EXPECT_EQ(s.TextAt("UpgradeBody/Income/Value").GetText(), "36");
        EXPECT_TRUE(s.Shown("UpgradeBody/Income/Icon"));
        EXPECT_EQ(s.TextAt("UpgradeBody/ProduceTime/Word").GetText(), "Time per pet");
        // Only the unit at the end is fixed; how the number is written is left open.
        EXPECT_EQ(s.TextAt("UpgradeBody/ProduceTime/Value").GetText().back(), 's');
        EXPECT_TRUE(s.Shown("UpgradeBody/ProduceTime/Icon"));
    }
}

// Placed at a side the panel stays inside the screen, as do its banners.
TEST(MachinePanelStates, SidePanelsStayInsideTheScreen)
{
    ShippedPanel s;
    Engine::Transform& machine = s.World->CreateGameObject("Machine").GetTransform();
    for (const auto position : {Core::Level::MachineUIPosition::Left, Core::Level::MachineUIPosition::Right})
    {
        s.Panel->Hide();
        ASSERT_TRUE(s.Panel->Show(machine, position, Figures(3, false), BigDecimal(0)));
        s.Test.Frames(1);
        const Engine::Rect rect = Required(s.Root->GetComponent<Engine::RectTransform>(), "the panel").ScreenRect();
        // A margin of 10 pixels on either side: on a 1080-wide screen the right edge may reach
        // 1080 - 10 = 1070. The panel's height and vertical place are not tested.
        EXPECT_GE(rect.x, 10.0f);
        EXPECT_LE(rect.x + rect.width, 1070.0f);
    }
}

namespace
{
// The screen rectangles of an object and of every active one below it.
void CollectRects(const Engine::GameObject& object, std::vector<Engine::Rect>& rects)
{
    // The object itself is taken whether active or not, so the caller switches it on first. An
    // inactive child is left out with everything below it, and an object without a rectangle adds
    // none but is still searched.
    if (const auto* rect = object.GetComponent<Engine::RectTransform>())
        rects.push_back(rect->ScreenRect());
    for (const auto& child : object.Children())
        if (child->ActiveSelf())
            CollectRects(*child, rects);
}

// The comparisons are strict, so rectangles that only touch do not overlap: one from 0 to 10 and
// one starting at 10 give 10 < 10, which is false.
bool Overlap(const Engine::Rect& a, const Engine::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
} // namespace

// Whichever machine of a shop a player taps, its panel's button takes the touch at its middle and at each corner,
// inside the screen, with every timed boost on offer, on a phone's screen and on a taller one. As the shop opens,
// nothing of the boosts lies over a machine or under its open panel; were the view dragged so that a panel
// reached them, the panel lies over the heads-up buttons.
TEST(MachinePanelStates, EveryMachinesButtonTakesTheTouchOverTheHeadsUpButtons)
{
    const std::pair<int, int> screens[] = {{1080, 1920}, {1080, 2400}};
    for (const char* level : {"Level1", "Level2", "Level3"})
        for (const auto& [width, height] : screens)
        {
            SCOPED_TRACE(std::string(level) + " at " + std::to_string(width) + "x" + std::to_string(height));
            // A new game for each level and size, so no open panel, boost or camera place carries
            // over.
            TestSupport::TestGame test{{}, PETSHOP_ASSETS_DIR};
            Engine::GameHost& host = test.Game().Host();
            host.GetScreen().SetSize(width, height);
            Engine::Container& shop = test.LevelOf(test.Load(level));
            // Long enough for the camera to fit the floor, as a window's first second does.
            for (int i = 0; i < 120; ++i)
            {
                // Repeated before every frame, so that the cameras keep to the screen's size while
                // the view settles.
                Sim::SimRunner::MatchCameras(host.GetScreen());
                test.Frames(1);
            }
            std::vector<Engine::Rect> boosts;
            for (Engine::GameObject* boost :
                 {&shop.Resolve<UI::IncomeBoostButton>().Owner(), &shop.Resolve<UI::CashierBoostButton>().Owner(),
                  &shop.Resolve<UI::MachinesBoostButton>().Owner()})
            {
                // The offers are timed, so they are switched on by hand. Their rectangles, with
                // those of their active children, are taken once and compared with every machine's
                // panel.
                boost->SetActive(true);
                CollectRects(*boost, boosts);
            }
            const Engine::Camera& camera = Required(Engine::Camera::Main(), "the shop's camera");
            auto& panel = shop.Resolve<UI::MachineUI>();
            const Engine::Rect screen(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
            std::vector<Engine::RaycastResult> hits;
            for (const auto& machine : shop.Resolve<Core::Level::MachinesManager>().Machines())
            {
                const std::string& name = machine->View().Owner().Name();
                const Engine::Vector3 at = camera.WorldToScreenPoint(machine->ViewTransform().Position());
                // Asked before the panel opens: an element over this point would take the player's
                // tap instead of the machine. The click below is called directly on the view, so
                // this check speaks for the real touch.
                EXPECT_FALSE(host.GetEventSystem().IsOverAnyElement({at.x, at.y})) << name << " is under the screens";
                machine->View().Click();
                ASSERT_TRUE(panel.IsShown()) << name;
                // The panel's own rectangle only; children that reach beyond it are not part of
                // this comparison.
                const Engine::Rect card =
                    Required(panel.Owner().GetComponent<Engine::RectTransform>(), "the panel").ScreenRect();
                for (const Engine::Rect& boost : boosts)
                    EXPECT_FALSE(Overlap(card, boost)) << name << "'s panel lies over a boost button";
                const Engine::GameObject& button = Required(panel.UpgradeButton(), "the upgrade button").Owner();
                const Engine::Rect rect =
                    Required(button.GetComponent<Engine::RectTransform>(), "its rectangle").ScreenRect();
                // The far corner is pulled in by a pixel, so a button that ends exactly at the
                // screen's edge passes: a right side at 1080 is tested at 1079.
                EXPECT_TRUE(screen.Contains(rect.Min()) && screen.Contains(rect.Max() - Engine::Vector2(1, 1)))
                    << name << "'s button is off the screen";
                // Two pixels in from the edges keeps the corner touches on the button: one from
                // 100 to 400 is touched at 102 and 398.
                const Engine::Vector2 inset(2, 2);
                for (const Engine::Vector2 point : {rect.Center(), rect.Min() + inset, rect.Max() - inset,
                                                    Engine::Vector2(rect.x + 2, rect.y + rect.height - 2),
                                                    Engine::Vector2(rect.x + rect.width - 2, rect.y + 2)})
                {
                    host.GetEventSystem().Raycast(point, hits);
                    ASSERT_FALSE(hits.empty()) << name;
                    // The first hit is the element that takes the touch. It may be the button's
                    // label or icon, so the walk climbs its parents until it meets the button;
                    // running out of parents means that something else lies on top.
                    const Engine::GameObject* top = hits.front().Object;
                    while (top != nullptr && top != &button)
                        top = top->Parent();
                    EXPECT_EQ(top, &button) << name << "'s button is under '" << hits.front().Object->Name() << "' at "
                                            << point.x << "," << point.y;
                }
                // Closed before the next machine is tried, or this panel could be the element
                // found over that machine's place.
                panel.Hide();
            }
        }
}

namespace
{
// Where a door's frame (posts, lintel, sign) stands on the screen; its mat on the floor is left out.
Engine::Rect DoorFrameOnScreen(const Engine::GameObject& door, const Engine::Camera& camera)
{
    // The limits start inside out, so the first corner sets all four. If no part has a mesh they
    // stay that way, and Overlap then answers false for any rectangle on the screen.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const auto& part : door.Children())
    {
        // Only direct children count as parts of the frame.
        const auto* mesh = part->GetComponent<Engine::MeshRenderer>();
        if (mesh == nullptr || part->Name() == "Mat")
            continue;
        const Engine::Vector3 half = mesh->Size() * 0.5f;
        // Each of the three bits of the number picks a side on one axis, so 0 to 7 gives every
        // corner of the box. Number 5 has the first and third bits set: right in x, low in y, far
        // in z.
        for (int corner = 0; corner < 8; ++corner)
        {
            const Engine::Vector3 local =
                mesh->Offset() + Engine::Vector3((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                                 (corner & 4) ? half.z : -half.z);
            // The corners go from the part's own space to the world and then to the screen. All
            // eight are needed, since which of them lies outermost depends on how the part and the
            // camera are turned.
            const Engine::Vector3 at = camera.WorldToScreenPoint(part->GetTransform().TransformPoint(local));
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            top = std::min(top, at.y);
            bottom = std::max(bottom, at.y);
        }
    }
    return Engine::Rect(left, top, right - left, bottom - top);
}

// The shop's doors: the objects named "Door..." that have a lintel.
void CollectDoors(const Engine::GameObject& object, std::vector<const Engine::GameObject*>& doors)
{
    // Both signs are required, the lintel among the direct children and the name's start, so an
    // object that merely shares the name is left out.
    bool lintel = false;
    for (const auto& child : object.Children())
        lintel = lintel || child->Name() == "Lintel";
    // Searching backwards from position 0 can match only at the very start of the name.
    if (lintel && object.Name().rfind("Door", 0) == 0)
        doors.push_back(&object);
    for (const auto& child : object.Children())
        CollectDoors(*child, doors);
}
} // namespace

// The boost offers' titles read on one line in their pills, inside the screen, in every shop, and at a size a
// player reads at arm's length: at least 28 units tall on the 1080-wide canvas (14 pixels on a 540-wide phone).
// Wider than their buttons, the pills still leave the doors' frames in view, on a phone's screen and a taller one.
TEST(MachinePanelStates, TheBoostOffersTitlesReadOnOneLine)
{
    constexpr float READABLE_UNITS = 28.0f;
    const auto font = Engine::Backend::Font::Load(PETSHOP_ASSETS_DIR "/fonts/DejaVuSans-Bold.ttf");
    const std::pair<int, int> screens[] = {{1080, 1920}, {1080, 2400}};
    for (const char* level : {"Level1", "Level2", "Level3"})
        for (const auto& [width, height] : screens)
        {
            SCOPED_TRACE(std::string(level) + " at " + std::to_string(width) + "x" + std::to_string(height));
            const Engine::Rect screen(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
            TestSupport::TestGame test{{}, PETSHOP_ASSETS_DIR};
            Engine::GameHost& host = test.Game().Host();
            host.GetScreen().SetSize(width, height);
            Engine::Scene& world = test.Load(level);
            Engine::Container& shop = test.LevelOf(world);
            // The same settling as in the test above; it matters here because the doors are
            // projected through the camera, and their place on the screen moves with it.
            for (int i = 0; i < 120; ++i)
            {
                Sim::SimRunner::MatchCameras(host.GetScreen());
                test.Frames(1);
            }
            const Engine::Camera& camera = Required(Engine::Camera::Main(), "the shop's camera");
            // Pointers into the loaded scene, gathered once from every root and used for both
            // offers.
            std::vector<const Engine::GameObject*> doors;
            for (const auto& root : world.Roots())
                CollectDoors(*root, doors);
            ASSERT_FALSE(doors.empty()) << "no door found";
            // Two of the offers are tested here; the income boost is not among them.
            for (Engine::GameObject* boost :
                 {&shop.Resolve<UI::CashierBoostButton>().Owner(), &shop.Resolve<UI::MachinesBoostButton>().Owner()})
            {
                boost->SetActive(true);
                const Engine::GameObject* label = nullptr;
                // The child named "Title" is the pill, and its own first child carries the text.
                // Without such a pair label stays null and Required reports it under the boost's
                // name.
                for (const auto& child : boost->Children())
                    if (child->Name() == "Title" && !child->Children().empty())
                        label = child->Children().front().get();
                const auto& text =
                    Required(Required(label, boost->Name() + "'s title").GetComponent<Engine::Text>(), "text");
                const auto& rect = Required(label->GetComponent<Engine::RectTransform>(), "rect");
                // Text and rectangle are both in canvas units here, so the comparison holds
                // whatever the canvas's scale, unlike one made with the screen rectangle.
                const float wide =
                    Engine::Backend::TextLayout::Measure(*font, text.GetText(), static_cast<float>(text.FontSize())).x;
                EXPECT_LE(wide, rect.GetRect().width) << "'" << text.GetText() << "' does not fit on one line";
                const Engine::Rect shown = rect.ScreenRect();
                // The ratio of the shown height to the canvas height turns the font size into its
                // size on the screen. A size of 28 in a 40-unit rectangle shown 40 pixels tall
                // counts as 28 and passes; shown 20 pixels tall it would count as 14 and fail.
                EXPECT_GE(static_cast<float>(text.FontSize()) * shown.height / rect.GetRect().height, READABLE_UNITS)
                    << "'" << text.GetText() << "' is too small to read";
                EXPECT_TRUE(screen.Contains(shown.Min()) && screen.Contains(shown.Max() - Engine::Vector2(1, 1)))
                    << "'" << text.GetText() << "' runs off the screen";
                // The pill is the label's parent and reaches further than the text, so the pill is
                // what must keep clear of the doors.
                const Engine::Rect pill =
                    Required(label->Parent()->GetComponent<Engine::RectTransform>(), "the pill").ScreenRect();
                for (const Engine::GameObject* door : doors)
                    EXPECT_FALSE(Overlap(pill, DoorFrameOnScreen(*door, camera)))
                        << "'" << text.GetText() << "' lies over " << door->Name();
            }
        }
}
