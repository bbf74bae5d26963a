#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Event.h"

namespace Engine
{
class Button;
class ComponentRegistry;
class GameObject;
class Text;
} // namespace Engine

namespace Ostrakit
{
class TestMediationService;

// The picture of the local test network: its full-screen advertisement (marked as a test, over
// everything, swallowing every touch, with its countdown and close button) and its banner strip,
// each shown exactly while the network has it up.
class TestAdView final : public Engine::Behaviour
{
public:
    // Scene files: "screen" (the full-screen advertisement's root), "kind" and "countdown" (texts),
    // "close" (a button), and optional "body" (a button: a tap on the advertisement) and "banner"
    // (the banner strip's root).
    static void Register(Engine::ComponentRegistry& registry);

    void SetService(TestMediationService* service);
    void SetViews(Engine::GameObject* screen, Engine::Text* kind, Engine::Text* countdown, Engine::Button* close,
                  Engine::Button* body, Engine::GameObject* banner);

    void Update(const Engine::FrameTime& frame) override;

private:
    void Awake() override;
    void Wire();
    void Refresh();

    TestMediationService* _service = nullptr;
    Engine::GameObject* _screen = nullptr;
    Engine::Text* _kind = nullptr;
    Engine::Text* _countdown = nullptr;
    Engine::Button* _close = nullptr;
    Engine::Button* _body = nullptr;
    Engine::GameObject* _banner = nullptr;
    Engine::Subscription _closeClick;
    Engine::Subscription _bodyClick;
};
} // namespace Ostrakit
