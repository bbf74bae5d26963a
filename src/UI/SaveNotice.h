#pragma once

#include "Engine/Component.h"
#include "Engine/IInitializable.h"
#include "Engine/ITickable.h"

namespace Core::Level
{
class ISaveNotices;
}

namespace Engine
{
class Clock;
class ComponentRegistry;
class Container;
class GameObject;
class Text;
} // namespace Engine

namespace UI
{
// A card at the top of the main screen that tells the player what the save manager has to say (the game could
// not be saved, a backup was put back) for SHOW_SECONDS, then hides.
class SaveNotice : public Engine::Component, public Engine::IInitializable, public Engine::ITickable
{
public:
    static constexpr double SHOW_SECONDS = 6.0;

    // Scene files: "panel" (the card shown and hidden) and "message" (its text).
    static void Register(Engine::ComponentRegistry& registry);

    void Inject(Engine::Container& container);
    void SetNotices(Core::Level::ISaveNotices* notices) { _notices = notices; }
    void SetPanel(Engine::GameObject* panel, Engine::Text* message)
    {
        _panel = panel;
        _message = message;
    }
    void Initialize() override;
    // Takes a new notice, if any, and hides the card once it has been shown long enough.
    void Tick() override;

    bool IsShowing() const;

private:
    Core::Level::ISaveNotices* _notices = nullptr;
    const Engine::Clock* _clock = nullptr;
    Engine::GameObject* _panel = nullptr;
    Engine::Text* _message = nullptr;
    double _hideAt = 0.0;
};
} // namespace UI
