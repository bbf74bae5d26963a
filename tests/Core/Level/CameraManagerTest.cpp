/*
 * Runs CameraManager in a real GameHost on a scene written to a temporary asset folder, and checks
 * zoom, dragging, the wheel and scene validation. RigScene produces the scene text, and RigLevel
 * loads it, adds a popup and a strip of buttons, and binds everything into a container. A test
 * then queues input or resizes the screen, steps the host with Frames and reads the rig's position
 * or camera size. Input takes effect only in the next step, so the order of input calls and Frames
 * matters. The last test skips RigLevel and only asks the host to check scene files.
 */
#include "Core/Level/CameraManager.h"
#include "Common/Game.h"
#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameHost.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/TaskOwner.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Support/AssetFolder.h"
#include "UI/BasePopup.h"
#include "UI/PopupsManager.h"
#include "Utils/Touch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Core::Level::CameraManager;
using Engine::Vector2;
using Engine::Vector3;

namespace
{
constexpr double FRAME = 1.0 / 60.0;
// Has to equal the speed in RigScene's default fields. The tests divide pixels by it to get world
// units: a finger moving 100 pixels shifts the rig by 100 / 50 = 2.
constexpr float SPEED = 50.0f;
// This and UPPER repeat the verticalBorders of RigScene, which limit the rig's z and not its
// height.
constexpr float LOWER = -5.0f;
constexpr float UPPER = 5.0f;

// The rig as designers set it up: two cameras looking straight down (screen up is world +z) with
// a plain object between them, standing 3 units up.
std::string RigScene(float horizontalBorders, const std::string& manager = "", const std::string& children = "")
{
    // A non-empty manager text replaces all the fields, and horizontalBorders is then ignored.
    // That lets a test leave a field out or give it a bad value.
    const std::string fields =
        manager.empty() ? "\"verticalBorders\": [-5, 5], \"horizontalBorders\": " + std::to_string(horizontalBorders) +
                              ", \"speed\": 50"
                        : manager;
    // Only the World camera is marked main. The Lights object carries no camera, so the rig has to
    // find its second camera past a child without one.
    const std::string cameras = children.empty() ? R"({ "name": "World", "position": [0, 20, 0], "rotation": [90, 0, 0],
                              "components": [ { "type": "Camera", "main": true } ] },
                            { "name": "Lights" },
                            { "name": "Interface", "position": [0, 20, 0], "rotation": [90, 0, 0],
                              "components": [ { "type": "Camera" } ] })"
                                                 : children;
    return R"({ "objects": [ { "name": "Rig", "position": [0, 3, 0],
        "components": [ { "type": "CameraManager", )" +
           fields + R"( } ], "children": [ )" + cameras + " ] } ] }";
}

struct PlainPopup : UI::BasePopup
{
};

// A level with nothing but the rig, a popup registry with one popup and a strip of buttons along
// the bottom fifth of the screen, stepped by hand at 60 frames per second.
struct RigLevel
{
    // The host is built from the assets and the registry, so both are declared before it and are
    // destroyed after it.
    TestSupport::AssetFolder Assets;
    Engine::ComponentRegistry Registry;
    std::optional<Engine::GameHost> Host;
    Engine::Scene* World = nullptr;
    CameraManager* Rig = nullptr;
    UI::PopupsManager* Popups = nullptr;
    PlainPopup* Popup = nullptr;
    Utils::Touch::ModeScope DefaultTouch{nullptr};
    std::optional<Engine::Container> Level;

    RigLevel(int width, int height, float horizontalBorders)
    {
        // The scene names its components by type, so they must be registered before the host loads
        // it.
        Common::Game::RegisterComponents(Registry);
        Assets.WriteScene("Rig", RigScene(horizontalBorders));
        Host.emplace(Engine::GameHost::Settings{Assets.Root(), width, height}, Registry);
        World = &Host->Scenes().LoadScene("Rig");
        Rig = World->FindComponent<CameraManager>();

        Engine::GameObject& popups = World->CreateGameObject("Popups");
        Popups = &popups.AddComponent<UI::PopupsManager>();
        Engine::GameObject& popup = popups.CreateChild("Popup");
        // Switched off before the component joins it, so the level begins with no popup showing.
        popup.SetActive(false);
        Popup = &popup.AddComponent<PlainPopup>();

        Engine::GameObject& canvas = World->CreateGameObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& buttons = canvas.CreateChild("Buttons");
        auto& strip = buttons.AddComponent<Engine::RectTransform>();
        // With a zero size delta the strip is exactly the rectangle between its anchors: the full
        // width and the lowest 0.2 of the height. On a screen 960 high that is y from 0 to 192, so
        // a finger at y = 50 lands on it and one at FLOOR_Y = 600 does not.
        strip.SetAnchorMin({0.0f, 0.0f});
        strip.SetAnchorMax({1.0f, 0.2f});
        strip.SetSizeDelta({0.0f, 0.0f});
        buttons.AddComponent<Engine::Image>();

        Level.emplace();
        Level->Bind<Engine::TaskOwner>(Host->GetRuntime().Scheduler());
        Level->BindInstance(Host->GetRuntime().GetClock());
        Level->BindInstance(Host->GetInput());
        Level->BindInstance(Host->GetScreen());
        // Bound under the interface as well, which is how a test's open popup can reach the rig
        // without the rig knowing the popup classes.
        Level->BindInstance(*Popups).As<Core::Level::IPopupsState>();
        Level->BindInstance(*Rig);
        // Comes after the last binding, since the container can only hand out what it has been
        // told about.
        Level->Build();
    }
    // The container refers to the clock, input, screen and rig that live in the host, so it goes
    // first.
    ~RigLevel() { Level.reset(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Host->Step(FRAME);
    }
    Engine::Input& Fingers() { return Host->GetInput(); }
    float Z() const { return Rig->GetTransform().Position().z; }
    float Size() const { return Rig->WorldCamera().OrthographicSize(); }
    // Viewport x runs from 0 at the left edge of the screen to 1 at the right, so the right-hand
    // border is in view while this is at most 1. It falls towards 0.5 as the camera zooms out.
    float BorderX() const { return Rig->WorldCamera().WorldToViewportPoint({Rig->HorizontalBorders(), 0, 0}).x; }
};

// Fits well inside the screen whatever the zoom: above the buttons' strip.
constexpr float FLOOR_X = 270.0f;
constexpr float FLOOR_Y = 600.0f;
} // namespace

TEST(CameraManagerTest, FitToWidthGrowsBothCamerasUntilTheBorderIsOnScreenAndNoFurther)
{
    struct Case
    {
        const char* Name;
        int Width, Height;
        float HorizontalBorders;
        bool Grows;
    };
    // The cameras start as a portrait phone; the wide screen only fits because its own size is used.
    const std::vector<Case> cases = {
        {"wide screen", 960, 540, 6.0f, false},
        {"narrow screen", 540, 960, 6.0f, true},
        {"square screen", 800, 800, 7.5f, true},
        {"narrow screen, narrow floor", 540, 960, 2.0f, false},
        {"narrow screen, border just outside", 540, 960, 2.9f, true},
    };
    // The most the camera size may grow in one frame, and so also the most it may overshoot the
    // exact fit.
    const float step = CameraManager::ZOOM_SPEED * static_cast<float>(FRAME);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        RigLevel level(c.Width, c.Height, c.HorizontalBorders);
        const float aspect = static_cast<float>(c.Width) / static_cast<float>(c.Height);
        // One frame is measured alone, because a fit that jumped straight to its final size would
        // look the same after the 120 frames below.
        level.Frames(1);
        const float afterOneFrame = level.Size();
        level.Frames(120);
        const float size = level.Size();
        EXPECT_EQ(level.Rig->WorldCamera().PixelWidth(), c.Width);
        EXPECT_EQ(level.Rig->WorldCamera().PixelHeight(), c.Height);
        EXPECT_EQ(level.Rig->InterfaceCamera().OrthographicSize(), size);
        EXPECT_GE(level.BorderX(), 0.0f);
        EXPECT_LE(level.BorderX(), 1.0f);
        if (!c.Grows)
        {
            // An exact comparison: where the border is in view from the start, the size must not
            // be touched at all.
            EXPECT_EQ(size, CameraManager::START_SIZE);
            continue;
        }
        EXPECT_LE(afterOneFrame, CameraManager::START_SIZE + step) << "it grows frame by frame";
        // Half the visible width is the orthographic size times the aspect. At 540 by 960 the
        // aspect is 0.5625, so a border at 6 needs a size of at least 6 / 0.5625, about 10.67.
        EXPECT_GE(size * aspect, c.HorizontalBorders);
        // Taking the last step back must put the border off the screen again, which proves that
        // the zoom stopped at the first size that fits.
        EXPECT_LT((size - step) * aspect, c.HorizontalBorders) << "one step less would have fitted";
        level.Frames(60);
        EXPECT_EQ(level.Size(), size) << "the routine ended once the border was in view";
    }
}

TEST(CameraManagerTest, AScreenThatChangesShapeIsFittedAgainAtOnceAndEveryWayBack)
{
    // A window going to full screen and back: the view never stays at the other shape's zoom.
    RigLevel level(540, 960, 6.0f);
    level.Frames(120);
    const float portrait = level.Size();
    ASSERT_GT(portrait, CameraManager::START_SIZE);

    // The aspect drops from 0.5625 to 0.45, so the size needed rises from about 10.67 to 13.33.
    // The single frame that follows has to cover all of it, unlike the gradual fit at the start.
    level.Host->GetScreen().SetSize(540, 1200);
    level.Frames(1);
    const float taller = level.Size();
    EXPECT_GT(taller, portrait) << "a narrower shape zooms out further";
    EXPECT_GE(level.BorderX(), 0.0f);
    EXPECT_LE(level.BorderX(), 1.0f);
    EXPECT_EQ(level.Rig->InterfaceCamera().OrthographicSize(), taller);

    level.Host->GetScreen().SetSize(540, 960);
    level.Frames(1);
    const float back = level.Size();
    // The first fit may overshoot by up to one zoom step, so the two sizes may differ by that
    // much. The small extra term allows for float rounding.
    EXPECT_NEAR(back, portrait, CameraManager::ZOOM_SPEED * static_cast<float>(FRAME) + 1e-4f);
    level.Frames(60);
    EXPECT_EQ(level.Size(), back) << "nothing zooms on afterwards";
    EXPECT_GE(level.BorderX(), 0.0f);
    EXPECT_LE(level.BorderX(), 1.0f);
}

TEST(CameraManagerTest, DraggingFollowsTheFingerAndStopsAtTheBordersResumingInside)
{
    RigLevel level(540, 960, 2.0f);
    Engine::Input& in = level.Fingers();
    in.FingerDown(0, {FLOOR_X, FLOOR_Y});
    level.Frames(1);
    EXPECT_TRUE(level.Rig->IsDragging());
    EXPECT_EQ(level.Z(), 0.0f) << "landing moves nothing";

    struct Move
    {
        float Y;
        float Z;
    };
    // Down the screen is towards larger z; the border holds however far the finger goes, and the
    // way back starts at once from the border.
    const std::vector<Move> moves = {
        {FLOOR_Y - 100.0f, 100.0f / SPEED},         {FLOOR_Y - 500.0f, UPPER},
        {FLOOR_Y - 400.0f, UPPER - 100.0f / SPEED}, {FLOOR_Y + 300.0f, LOWER},
        {FLOOR_Y + 250.0f, LOWER + 50.0f / SPEED},
    };
    // Each move counts from the finger's last place, not from where it landed. From y 600 to 500
    // gives z = 2; on to 100 adds 8 and is held at 5; back up to 200 takes off 2 and gives 3; up
    // to 900 takes off 14 and is held at -5; down to 850 adds 1 and gives -4.
    for (const Move& move : moves)
    {
        SCOPED_TRACE(move.Y);
        // The 30 pixels sideways must have no effect, as the x check below shows.
        in.FingerMove(0, {FLOOR_X + 30.0f, move.Y});
        level.Frames(1);
        EXPECT_FLOAT_EQ(level.Z(), move.Z);
        EXPECT_EQ(level.Rig->GetTransform().Position().x, 0.0f);
        EXPECT_EQ(level.Rig->GetTransform().Position().y, 3.0f);
    }

    const float held = level.Z();
    in.FingerUp(0, {FLOOR_X, FLOOR_Y + 250.0f});
    level.Frames(2);
    EXPECT_FALSE(level.Rig->IsDragging());
    EXPECT_EQ(level.Z(), held);
}

TEST(CameraManagerTest, ATouchThatLandsOnAButtonNeverDrags)
{
    RigLevel level(540, 960, 2.0f);
    Engine::Input& in = level.Fingers();
    in.FingerDown(0, {FLOOR_X, 50.0f});
    level.Frames(1);
    // The finger slides off the strip, whose top is at 192, and onto the floor. Where it landed
    // decides, so leaving the buttons must not start a drag.
    for (const float y : {300.0f, 500.0f, 700.0f})
    {
        in.FingerMove(0, {FLOOR_X, y});
        level.Frames(1);
    }
    EXPECT_FALSE(level.Rig->IsDragging());
    EXPECT_EQ(level.Z(), 0.0f);

    in.FingerUp(0, {FLOOR_X, 700.0f});
    level.Frames(1);
    // A new finger id and a landing frame of its own: the drag has to begin before the move to 600
    // can count as 100 pixels.
    in.FingerDown(1, {FLOOR_X, 700.0f});
    level.Frames(1);
    in.FingerMove(1, {FLOOR_X, 600.0f});
    level.Frames(1);
    EXPECT_FLOAT_EQ(level.Z(), 100.0f / SPEED) << "the next touch, on the floor, drags";
}

TEST(CameraManagerTest, AnOpenPopupEndsTheDragAndBlocksTheWheel)
{
    RigLevel level(540, 960, 2.0f);
    Engine::Input& in = level.Fingers();
    in.FingerDown(0, {FLOOR_X, FLOOR_Y});
    level.Frames(1);
    // The popup opens between two frames, so the next step sees it together with the finger's move
    // and the wheel, and must ignore both.
    level.Popups->Show<PlainPopup>();
    in.FingerMove(0, {FLOOR_X, FLOOR_Y - 100.0f});
    in.MouseWheel({0.0f, 1.0f});
    level.Frames(1);
    EXPECT_FALSE(level.Rig->IsDragging());
    EXPECT_EQ(level.Z(), 0.0f);

    // Closing it does not pick the same finger up again: a drag needs a new touch.
    level.Popup->Close();
    // The finger has now travelled 200 pixels since it landed, which would be 4 units if the drag
    // were resumed from there.
    in.FingerMove(0, {FLOOR_X, FLOOR_Y - 200.0f});
    level.Frames(1);
    EXPECT_EQ(level.Z(), 0.0f);
}

TEST(CameraManagerTest, AWheelNotchScrollsLikeAFingerMovingDownWithinTheBorders)
{
    RigLevel level(540, 960, 2.0f);
    Engine::Input& in = level.Fingers();
    const float notch = CameraManager::WHEEL_NOTCH_PIXELS / SPEED;
    in.MouseWheel({0.0f, 1.0f});
    level.Frames(1);
    EXPECT_FLOAT_EQ(level.Z(), notch);
    in.MouseWheel({0.0f, -3.0f});
    level.Frames(1);
    // One notch up and three down leave the rig two notches below zero, still inside the lower
    // border, so nothing is clamped yet.
    EXPECT_FLOAT_EQ(level.Z(), notch - 3.0f * notch);
    in.MouseWheel({0.0f, -100.0f});
    level.Frames(1);
    EXPECT_EQ(level.Z(), LOWER);
    level.Frames(1);
    EXPECT_EQ(level.Z(), LOWER) << "the wheel moved this frame only";
}

TEST(CameraManagerTest, SceneFilesNameTheFaultyFieldOrTheRigWithoutTwoCameras)
{
    const std::string oneCamera =
        R"({ "name": "World", "components": [ { "type": "Camera" } ] }, { "name": "Lights" })";
    struct Case
    {
        std::string Manager;
        std::string Children;
        std::string Expected;
    };
    // The rows cover borders in the wrong order, a speed of zero and below, a missing field, a
    // border pair with one value, and a rig with one camera. Expected is a part of the message:
    // the field's name, or the rig's name when no single field is at fault.
    const std::vector<Case> cases = {
        {R"("verticalBorders": [5, -5], "horizontalBorders": 2, "speed": 50)", "", "verticalBorders"},
        {R"("verticalBorders": [-5, 5], "horizontalBorders": 2, "speed": 0)", "", "speed"},
        {R"("verticalBorders": [-5, 5], "horizontalBorders": 2, "speed": -3)", "", "speed"},
        {R"("verticalBorders": [-5, 5], "speed": 50)", "", "horizontalBorders"},
        {R"("verticalBorders": [-5], "horizontalBorders": 2, "speed": 50)", "", "verticalBorders"},
        {R"("verticalBorders": [-5, 5], "horizontalBorders": 2, "speed": 50)", oneCamera, "'Rig'"},
    };
    TestSupport::AssetFolder assets;
    Engine::ComponentRegistry registry;
    Common::Game::RegisterComponents(registry);
    Engine::GameHost host(Engine::GameHost::Settings{assets.Root(), 540, 960}, registry);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Manager + " / " + c.Children);
        // Written under the same name on every pass, so each check has to read the file as it
        // stands now. An empty Children text brings in the two sound cameras, leaving the
        // manager's fields as the only fault.
        assets.WriteScene("Broken", RigScene(0.0f, c.Manager, c.Children));
        const std::optional<std::string> error = host.Scenes().CheckScene("Broken");
        // Stops the test here, because the next line reads the message out of the optional.
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.Expected), std::string::npos) << *error;
    }
    // The same template with valid fields passes, so the errors above come from the faults put in
    // and not from the rest of the scene.
    assets.WriteScene("Sound", RigScene(2.0f));
    EXPECT_EQ(host.Scenes().CheckScene("Sound"), std::nullopt);
}
