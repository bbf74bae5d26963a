/*
 * Save notices go from a source bound in the container to a text panel, timed by the container's
 * clock. Building the container starts the notice view, and after that each Tick reads the clock
 * and asks for news. The test moves the clock by hand, so the clock must be advanced before the
 * Tick that should notice it.
 */
#include "UI/SaveNotice.h"

#include "Core/Level/ISaveNotices.h"
#include "Engine/Clock.h"
#include "Engine/Container.h"
#include "Engine/Scene.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace
{
class Notices final : public Core::Level::ISaveNotices
{
public:
    std::optional<std::string> Next;
    // Taking a notice empties the slot, so a message is handed out once and later ticks get
    // nothing.
    std::optional<std::string> TakeNotice() override { return std::exchange(Next, std::nullopt); }
};
} // namespace

// A notice waiting when the level starts is shown at once, stays SHOW_SECONDS, and a later one shows again.
TEST(SaveNotice, ShowsEachNoticeForSixSecondsThenHides)
{
    Engine::Scene scene("Hud");
    Engine::GameObject& object = scene.CreateGameObject("SaveNotice");
    Engine::GameObject& panel = scene.CreateGameObject("Panel");
    Engine::Text& text = panel.AddComponent<Engine::Text>();
    UI::SaveNotice& notice = object.AddComponent<UI::SaveNotice>();
    notice.SetPanel(&panel, &text);

    Engine::Container container;
    Notices& notices = container.Bind<Notices>().As<Core::Level::ISaveNotices>().Get();
    Engine::Clock& clock = container.Bind<Engine::Clock>().Get();
    // Set before Build, since the first notice has to be showing before any Tick.
    notices.Next = "Your save could not be read.\nThe backup saved 2026-01-01 12:00 is restored.";
    container.BindInstance(notice);
    container.Build();
    EXPECT_TRUE(notice.IsShowing());
    EXPECT_EQ(text.GetText(), "Your save could not be read.\nThe backup saved 2026-01-01 12:00 is restored.");

    // 359 frames of 1/60 s are about 5.98 s; the single frame after the loop makes it six.
    for (int frame = 0; frame < 359; ++frame)
    {
        clock.Advance(1.0 / 60.0);
        notice.Tick();
    }
    EXPECT_TRUE(notice.IsShowing()) << "not quite six seconds";
    clock.Advance(1.0 / 60.0);
    notice.Tick();
    EXPECT_FALSE(notice.IsShowing());

    notices.Next = "The game could not be saved:\nNo space left on device. It will try again.";
    notice.Tick();
    EXPECT_TRUE(notice.IsShowing());
    EXPECT_EQ(text.GetText(), "The game could not be saved:\nNo space left on device. It will try again.");
}
