#pragma once

#include "Engine/Camera.h"
#include "Engine/Clock.h"
#include "Engine/TweenManager.h"
#include "Engine/UI/UiTestScene.h"

#include <string>

// A 1080 x 1920 canvas with the units root and a pool group under it, both stretched over it, so
// a label made in the group sits three levels below the canvas as in the game; a camera that maps
// one world unit to one pixel; time stepped by hand.
struct LabelTestScene : UiTestScene
{
    static constexpr float FRAME = 1.0f / 60.0f;

    Engine::Clock Time;
    Engine::TweenManager Tweens;
    Engine::GameObject& CanvasObject = AddCanvas("Canvas").Owner();
    Engine::GameObject& UnitsRoot = Stretched(CanvasObject, "UnitsUIRoot");
    Engine::GameObject& Group = Stretched(UnitsRoot, "Labels");
    Engine::Camera& Cam = World.CreateGameObject("Camera").AddComponent<Engine::Camera>();
    Engine::Transform& Unit = World.CreateGameObject("Unit").GetTransform();

    LabelTestScene()
    {
        Cam.SetPixelSize(1080, 1920);
        Cam.SetOrthographicSize(960.0f);
        Cam.GetTransform().SetPosition({0, 0, -10});
    }

    static Engine::GameObject& Stretched(Engine::GameObject& parent, const std::string& name)
    {
        Engine::GameObject& o = parent.CreateChild(name);
        auto& rect = o.AddComponent<Engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        return o;
    }

    // A label's object in the group, anchored at the canvas's bottom-left corner.
    Engine::GameObject& AddLabelObject(const std::string& name)
    {
        Engine::GameObject& o = Group.CreateChild(name);
        auto& rect = o.AddComponent<Engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetSizeDelta({160, 80});
        return o;
    }

    Engine::Vector2 ScreenOf(const Engine::Transform& t) const
    {
        const Engine::Vector3 s = Cam.WorldToScreenPoint(t.Position());
        return {s.x, s.y};
    }

    void Step()
    {
        const Engine::FrameTime& frame = Time.Advance(FRAME);
        World.UpdateBehaviours(frame);
        Tweens.Update(frame);
    }

    void Wait(float seconds)
    {
        for (float t = 0; t < seconds - 1e-4f; t += FRAME)
            Step();
    }
};
