#pragma once

#include "Engine/Component.h"
#include "Engine/Event.h"

namespace Engine
{
class Button;
class ComponentRegistry;
class GameObject;
class Transform;
class TweenManager;
} // namespace Engine

namespace UI
{
// The hats and hands tabs of the equipment screen: each shows its list and grows its underline.
class EquipTabs : public Engine::Component
{
public:
    static constexpr float UNDERLINE_DURATION = 0.1f;

    // Scene files: "hats", "hands" (buttons), "hatsRoot", "handsRoot" (the lists), "hatsSelected",
    // "handsSelected" (the underlines).
    static void Register(Engine::ComponentRegistry& registry);

    // The underline grows through these tweens; without, it is set at once.
    void SetTweens(Engine::TweenManager* tweens) { _tweens = tweens; }
    Engine::Button* Hats() const { return _hats; }
    Engine::Button* Hands() const { return _hands; }
    bool IsHats() const { return _isHats; }
    void SelectHats();
    void SelectHands();

protected:
    void Awake() override;

private:
    void Select(bool hats);

    Engine::Button* _hats = nullptr;
    Engine::Button* _hands = nullptr;
    Engine::GameObject* _hatsRoot = nullptr;
    Engine::GameObject* _handsRoot = nullptr;
    Engine::Transform* _hatsSelected = nullptr;
    Engine::Transform* _handsSelected = nullptr;
    bool _isHats = false;
    bool _selected = false;
    Engine::TweenManager* _tweens = nullptr;
    Engine::Subscription _hatsClick;
    Engine::Subscription _handsClick;
};
} // namespace UI
