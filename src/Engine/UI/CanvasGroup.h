#pragma once

#include "Engine/Component.h"

namespace Engine
{
class GameObject;

// A fade group: its alpha multiplies every graphic below it, and it can switch off interaction
// and ray casts for everything below it. Groups nest (their effects combine) unless a group
// ignores the groups above it.
class CanvasGroup : public Component
{
public:
    // Kept in [0, 1].
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    // What the groups on an object and above it allow for that object.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

protected:
    void OnEnable() override { NotifySelectables(); }
    void OnDisable() override { NotifySelectables(); }

private:
    // Buttons below change their look when interaction is switched.
    void NotifySelectables() const;

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};
} // namespace Engine
