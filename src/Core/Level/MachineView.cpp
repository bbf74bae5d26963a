/*
 * Reads a machine's scene references and settings in Register, then shows its state by switching
 * the locked, unlocked and notify objects on and off. Awake puts the unlocked look away and
 * subscribes to every grade's Clicked, so a tap on a grade ends in Click, which raises the
 * machine's own Clicked. SetTweens supplies what the punch animation needs and hands the same
 * tweens to the grades; until it is called, taps are still reported but nothing moves. OnDestroy
 * drops the grade subscriptions, whose callbacks hold a pointer to this view.
 */
#include "Core/Level/MachineView.h"

#include "Core/Level/MachineGrade.h"
#include "Data/MachineTypeExtensions.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/ParticleEffect.h"
#include "Engine/TweenManager.h"

#include <string>

namespace Core::Level
{
void MachineView::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<MachineView>("MachineView",
                                   [](MachineView& view, Engine::ComponentParams& params)
                                   {
                                       params.References("grades", view._grades);
                                       if (view._grades.empty())
                                           params.Fail("grades", "expected the paths of one or more machine grades");
                                       params.Reference("unlockedState", view._unlockedState);
                                       params.Reference("lockedState", view._lockedState);
                                       params.Reference("notify", view._notify);
                                       // The last argument makes this reference optional; without
                                       // it _coins stays null, which PlayCoins tests for.
                                       params.Reference("coinParticles", view._coins, false);
                                       const auto type = Data::MachineTypeExtensions::FromName(
                                           params.Get<std::string>("machineType", ""));
                                       if (!type)
                                           params.Fail("machineType", "expected a pet kind such as \"Cat\"");
                                       else
                                           view._type = *type;
                                       // A missing position reads as "Center". The comparison is
                                       // exact, so "left" in lower case ends in the failure below.
                                       const std::string position = params.Get<std::string>("position", "Center");
                                       if (position == "Left")
                                           view._position = MachineUIPosition::Left;
                                       else if (position == "Right")
                                           view._position = MachineUIPosition::Right;
                                       else if (position == "Center")
                                           view._position = MachineUIPosition::Center;
                                       else
                                           params.Fail("position", "expected \"Left\", \"Center\" or \"Right\"");
                                   });
}

void MachineView::SetTweens(Engine::TweenManager& tweens)
{
    // Only the address is kept, so the tween manager must outlive the view's last tap.
    _tweens = &tweens;
    for (MachineGrade* grade : _grades)
        grade->SetTweens(tweens);
}

void MachineView::Awake()
{
    // Unlock reverses this. The locked object is not touched here and keeps the state the scene
    // gave it.
    _unlockedState->SetActive(false);
    for (MachineGrade* grade : _grades)
    {
        // Subscribing comes before Initialize, so a click raised from there on is heard. The
        // returned subscription must be stored, because dropping it ends the link to the grade.
        _gradeClicks.push_back(grade->Clicked.SubscribeScoped([this] { Click(); }));
        grade->Initialize();
    }
}

void MachineView::OnDestroy()
{
    // The grades, being children, may have gone first: the scoped subscriptions allow for that.
    _gradeClicks.clear();
}

void MachineView::Unlock()
{
    _lockedState->SetActive(false);
    _unlockedState->SetActive(true);
}

void MachineView::UpdateNotify(bool canUpgrade) { _notify->SetActive(canUpgrade); }

void MachineView::PlayCoins()
{
    if (_coins != nullptr)
        _coins->Play();
}

void MachineView::ActiveBoostFX(bool isActive)
{
    for (MachineGrade* grade : _grades)
        grade->ActiveBoostFX(isActive);
}

void MachineView::Click()
{
    // Raised before the tween check, so listeners hear the tap even when there are no tweens.
    Clicked.Raise();
    if (_tweens == nullptr)
        return;
    // A second tap within the 0.15 s of a punch would otherwise start another punch on a scale
    // that is still moving. Both calls use the same transform, so the new punch replaces the old
    // one.
    _tweens->Kill(&GetTransform());
    _tweens->PunchScale(GetTransform(), {PUNCH, PUNCH, PUNCH}, PUNCH_DURATION, PUNCH_VIBRATO, 1.0f);
}

bool MachineView::IsUnlockedShown() const { return _unlockedState->ActiveSelf(); }
bool MachineView::IsNotifyShown() const { return _notify->ActiveSelf(); }
} // namespace Core::Level
