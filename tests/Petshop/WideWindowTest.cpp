/*
 * Loads every shipped level in windows of several shapes and projects what the player must reach
 * onto the screen. For each window the play area is fitted first and its size becomes the game's
 * screen size. After the level has run for a while, the base corners of each machine and the
 * rectangles of the heads-up buttons must lie within that area.
 */
#include "Core/Level/MachineView.h"
#include "Core/Level/MachinesManager.h"
#include "Engine/Backend/PlayArea.h"
#include "Engine/BoxCollider.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/OrientedBox.h"
#include "Engine/Rect.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Support/Required.h"
#include "Support/TestGame.h"

#include "UI/MachineUI.h"
#include "UI/PopupsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TestSupport::Required;
using TestSupport::TestGame;

namespace
{
// The edges count as inside. Only the area's size is used, not its place in the window, because
// the points tested are in the game's own screen, which starts at 0,0.
bool Inside(float x, float y, const Engine::Backend::ScreenRect& area)
{
    return x >= 0.0f && y >= 0.0f && x <= area.Width && y <= area.Height;
}
} // namespace

// The game's screen is the window's play area: in a landscape window every machine of every
// shipped level and every heads-up button lies in the portrait area in its middle, as on a phone.
TEST(WideWindow, MachinesAndHeadsUpButtonsLieInsideThePortraitPlayArea)
{
    struct Window
    {
        int Width, Height;
    };
    // A 9:16 portrait window, two landscape ones, a square, and a portrait one narrower for its
    // height than 9:16.
    const std::vector<Window> windows = {{540, 960}, {1280, 720}, {2100, 900}, {960, 960}, {720, 1600}};
    for (const Window& window : windows)
    {
        const Engine::Backend::ScreenRect area = Engine::Backend::PlayArea::Fit(window.Width, window.Height);
        SCOPED_TRACE(std::to_string(window.Width) + "x" + std::to_string(window.Height));
        ASSERT_LE(area.Width, area.Height) << "the play area stays portrait";
        TestGame test({}, PETSHOP_ASSETS_DIR);
        // The screen takes the size of the area, not of the window. With the window's size, the
        // camera and the canvases would be laid out for a shape the player never sees.
        test.Game().Host().GetScreen().SetSize(static_cast<int>(area.Width), static_cast<int>(area.Height));
        for (const Data::Level& row : test.Game().Levels())
        {
            SCOPED_TRACE(row.SceneName);
            Engine::Scene& scene = test.Load(row.SceneName);
            Engine::Container& level = test.LevelOf(scene);
            // The camera needs these frames to settle on its fitted view; projecting earlier would
            // measure a passing position.
            test.Frames(120);
            auto& camera = Required(Engine::Camera::Main(), "a main camera");
            for (const auto& machine : level.Resolve<Core::Level::MachinesManager>().Machines())
            {
                const Engine::GameObject& view = machine->View().Owner();
                const auto& collider = Required(view.GetComponent<Engine::BoxCollider>(), view.Name() + "'s collider");
                // Every corner of the machine's base, not only its middle.
                const Engine::OrientedBox box = collider.WorldBox();
                for (const Engine::Vector3 corner : {Engine::Vector3{-1, -1, -1}, Engine::Vector3{1, -1, -1},
                                                     Engine::Vector3{-1, -1, 1}, Engine::Vector3{1, -1, 1}})
                {
                    // The signs pick a corner and the half extents scale it. With half extents 1,
                    // 2, 1 the corner -1, -1, 1 becomes -1, -2, 1. The y sign is -1 in all four,
                    // which keeps them on the base. The box's rotation and centre then take the
                    // point into the world.
                    const Engine::Vector3 local{corner.x * box.HalfExtents.x, corner.y * box.HalfExtents.y,
                                                corner.z * box.HalfExtents.z};
                    const Engine::Vector3 screen = camera.WorldToScreenPoint(box.Center + box.Rotation * local);
                    EXPECT_TRUE(Inside(screen.x, screen.y, area))
                        << view.Name() << " reaches " << screen.x << ", " << screen.y;
                }
            }
            // Hidden ones too: a new game's tutorial keeps some back until their time.
            std::vector<Engine::Button*> buttons;
            scene.GetComponentsInScene(buttons, true);
            const Engine::Transform& popups = level.Resolve<UI::PopupsManager>().GetTransform();
            const Engine::Transform& panel = level.Resolve<UI::MachineUI>().GetTransform();
            int heads = 0;
            for (const Engine::Button* button : buttons)
            {
                const auto* rect = button->Owner().GetComponent<Engine::RectTransform>();
                // Buttons under the popups or the machine panel belong to screens that open over
                // the level, so they are left out of the heads-up check.
                if (rect == nullptr || button->GetTransform().IsChildOf(popups) ||
                    button->GetTransform().IsChildOf(panel))
                    continue;
                ++heads;
                const Engine::Rect r = rect->ScreenRect();
                // Two opposite corners are enough, as the rectangle's sides run along the screen's
                // axes.
                EXPECT_TRUE(Inside(r.x, r.y, area) && Inside(r.x + r.width, r.y + r.height, area))
                    << button->Owner().Name() << " spans " << r.x << ", " << r.y << " to " << r.x + r.width << ", "
                    << r.y + r.height;
            }
            // Without this count the test would also pass if the loop above had skipped every
            // button.
            EXPECT_GE(heads, 4) << "the bottom bar's buttons and the settings button are there";
            test.Unload(scene);
        }
    }
}
