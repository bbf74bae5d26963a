#pragma once

#include "Engine/Color.h"
#include "Engine/Component.h"

#include <memory>

namespace Engine
{
class Graphic;

// A screen element the player can press. It tracks the pointer (inside, down) and selection, and
// every time its visual state may have changed while it is active it calls DoStateTransition with
// the state, so a subclass can change its look. By default the look is a colour tint on the target graphic.
// Pointer calls come from the event system.
class Selectable : public Component
{
public:
    enum class SelectionState
    {
        Normal,
        Highlighted,
        Pressed,
        Selected,
        Disabled
    };

    enum class Transition
    {
        None,
        ColorTint
    };

    // The tint of each state; the tint is multiplied by ColorMultiplier.
    struct ColorBlock
    {
        Color Normal = Color::White();
        Color Highlighted{0.9608f, 0.9608f, 0.9608f, 1.0f};
        Color Pressed{0.7843f, 0.7843f, 0.7843f, 1.0f};
        Color Selected{0.9608f, 0.9608f, 0.9608f, 1.0f};
        Color Disabled{0.7843f, 0.7843f, 0.7843f, 0.502f};
        float ColorMultiplier = 1.0f;
    };

    Selectable();
    ~Selectable() override;

    // The own switch; IsInteractable also asks the fade groups above.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;

    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    // The graphic the colour tint goes to; by default a graphic on the same object, taken when
    // the selectable wakes. It must live as long as the selectable (its object or a child).
    Graphic* TargetGraphic() const { return _targetGraphic; }
    void SetTargetGraphic(Graphic* graphic);

    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return _pointerInside; }
    bool IsPointerDown() const { return _pointerDown; }
    bool HasSelection() const { return _hasSelection; }

    // Pointer and selection calls. Overrides call the base first.
    virtual void OnPointerEnter();
    virtual void OnPointerExit();
    virtual void OnPointerDown();
    virtual void OnPointerUp();
    // A press and a release over the same selectable; nothing by default.
    virtual void OnPointerClick() {}
    virtual void OnSelect();
    virtual void OnDeselect();

    // A fade group above changed what it allows.
    void OnCanvasGroupChanged() { EvaluateAndTransitionToSelectionState(false); }

    // Expires when the selectable is disabled or destroyed, so nothing calls into it afterwards;
    // it comes back as a new reference when the selectable is enabled again.
    std::weak_ptr<Selectable> WeakReference() const;

protected:
    // Changes the look for a state; instant means without any fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Drops pointer and selection and puts the normal look back at once (when disabled).
    virtual void InstantClearState();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void EvaluateAndTransitionToSelectionState(bool instant);

private:
    std::shared_ptr<int> _aliveToken;
    Graphic* _targetGraphic = nullptr;
    ColorBlock _colors;
    Transition _transition = Transition::ColorTint;
    bool _interactable = true;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
    bool _targetGraphicSet = false;
};
} // namespace Engine
