#pragma once

#include "Engine/Input/Input.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"

#include <string>

// A 1080 x 1920 screen (one canvas unit per pixel), a scene for canvases, an input and an event
// system stepped one frame at a time.
struct UiTestScene
{
    Engine::Screen Display{1080, 1920};
    Engine::Scene World{"UI"};
    Engine::Input Fingers;
    Engine::EventSystem Events{Fingers};

    Engine::Canvas& AddCanvas(const std::string& name, int sortOrder = 0)
    {
        Engine::GameObject& o = World.CreateGameObject(name);
        o.AddComponent<Engine::RectTransform>();
        auto& canvas = o.AddComponent<Engine::Canvas>();
        canvas.SetScreen(&Display);
        canvas.SetSortOrder(sortOrder);
        return canvas;
    }

    // A rectangle placed by its bottom-left corner inside its parent's rectangle.
    static Engine::GameObject& AddElement(Engine::GameObject& parent, const std::string& name, Engine::Rect r)
    {
        Engine::GameObject& o = parent.CreateChild(name);
        auto& rt = o.AddComponent<Engine::RectTransform>();
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({r.x, r.y});
        rt.SetSizeDelta({r.width, r.height});
        return o;
    }

    void Frame()
    {
        Fingers.BeginFrame();
        Events.Update();
    }
};
