#pragma once

#include "Core/Level/ClickableView.h"
#include "Core/Level/MachineUIPosition.h"
#include "Data/MachineType.h"
#include "Engine/Event.h"

#include <vector>

namespace Engine
{
class ComponentRegistry;
class GameObject;
class ParticleEffect;
class TweenManager;
} // namespace Engine

namespace Core::Level
{
class MachineGrade;

// A machine on the floor: its locked and bought looks, its production slots, the mark that an
// upgrade is affordable and the coins of a purchase. A tap on any slot is a tap on the machine.
class MachineView : public ClickableView
{
public:
    static constexpr float PUNCH = 0.05f;
    static constexpr float PUNCH_DURATION = 0.15f;
    static constexpr int PUNCH_VIBRATO = 2;

    // Scene files: "grades" (paths, in opening order), "unlockedState", "lockedState", "notify"
    // (objects), "machineType" (pet kind name), "position" ("Left", "Center" or "Right"),
    // "coinParticles" (particle effect, optional).
    static void Register(Engine::ComponentRegistry& registry);

    // Whoever drives the machine gives it the level's tweens.
    void SetTweens(Engine::TweenManager& tweens);

    void Unlock();
    void UpdateNotify(bool canUpgrade);
    void PlayCoins();
    void ActiveBoostFX(bool isActive);
    // Raises Clicked and punches the machine's scale.
    void Click() override;

    const std::vector<MachineGrade*>& Grades() const { return _grades; }
    Data::MachineType Type() const { return _type; }
    MachineUIPosition Position() const { return _position; }
    bool IsUnlockedShown() const;
    bool IsNotifyShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<MachineGrade*> _grades;
    std::vector<Engine::Subscription> _gradeClicks;
    Engine::GameObject* _unlockedState = nullptr;
    Engine::GameObject* _lockedState = nullptr;
    Engine::GameObject* _notify = nullptr;
    Engine::ParticleEffect* _coins = nullptr;
    Engine::TweenManager* _tweens = nullptr;
    Data::MachineType _type = Data::MachineType::Cat;
    MachineUIPosition _position = MachineUIPosition::Center;
};
} // namespace Core::Level
