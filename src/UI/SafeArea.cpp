#include "UI/SafeArea.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

namespace UI
{
void SafeArea::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<SafeArea>("SafeArea", [](SafeArea&, Engine::ComponentParams&) {});
}

void SafeArea::Apply()
{
    auto* rect = Owner().GetComponent<Engine::RectTransform>();
    if (rect == nullptr)
        return;
    const Engine::Canvas* canvas = rect->RootCanvas();
    const Engine::Screen* screen = canvas != nullptr ? canvas->GetScreen() : Engine::Screen::Current();
    if (screen == nullptr)
        return;
    const float unsafe = static_cast<float>(screen->Height()) - screen->SafeArea().height;
    // The size delta is in the parent's units: on a canvas scaled up from its reference, removing
    // the pixels as units would take away too much.
    const Engine::RectTransform* parent = rect->ParentRect();
    const float pixelsPerUnit = parent != nullptr   ? parent->ComputeLayout().Scale.y
                                : canvas != nullptr ? canvas->ScaleFactor()
                                                    : 1.0f;
    rect->SetSizeDelta({0.0f, pixelsPerUnit > 0.0f ? -unsafe / pixelsPerUnit : -unsafe});
}
} // namespace UI
