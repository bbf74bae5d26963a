/*
 * Works out what the fade groups on an object and its ancestors allow for it. The three static
 * queries share one upward walk, and the two yes-or-no queries end it at the first group that
 * refuses. Changing interactability or the ignore flag tells the selectables below, while alpha is
 * simply read at the next query.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/GameObject.h"
#include "Engine/Mathf.h"
#include "Engine/UI/Selectable.h"

#include <cmath>
#include <vector>

namespace Engine
{
namespace
{
// Walks the groups from the object up, stopping after a group that ignores its parents.
template <typename Visit> void ForEachGroup(const GameObject& object, Visit&& visit)
{
    for (const GameObject* o = &object; o != nullptr; o = o->Parent())
    {
        bool stop = false;
        for (const auto& c : o->Components())
        {
            if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
            {
                if (!visit(*group))
                    return;
                // Noted here and acted on after the loop, so other groups on the same object still
                // count.
                stop = stop || group->IgnoreParentGroups();
            }
        }
        if (stop)
            return;
    }
}
} // namespace

// NaN becomes 0; if kept, it would turn the product in EffectiveAlpha into NaN for the objects
// below.
void CanvasGroup::SetAlpha(float alpha) { _alpha = std::isnan(alpha) ? 0.0f : Mathf::Clamp01(alpha); }

void CanvasGroup::SetInteractable(bool interactable)
{
    if (_interactable == interactable)
        return;
    _interactable = interactable;
    NotifySelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore)
{
    if (_ignoreParentGroups == ignore)
        return;
    _ignoreParentGroups = ignore;
    NotifySelectables();
}

float CanvasGroup::EffectiveAlpha(const GameObject& object)
{
    float alpha = 1.0f;
    ForEachGroup(object,
                 [&](const CanvasGroup& g)
                 {
                     // Two nested groups at 0.5 give 0.25.
                     alpha *= g._alpha;
                     return true;
                 });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object)
{
    bool allowed = true;
    // The assignment is also the visitor's answer, so the first group that says no ends the walk
    // with allowed false.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g._interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g._blocksRaycasts; });
    return allowed;
}

void CanvasGroup::NotifySelectables() const
{
    std::vector<Selectable*> selectables;
    Owner().GetComponentsInChildren(selectables);
    for (Selectable* s : selectables)
        s->OnCanvasGroupChanged();
}
} // namespace Engine
