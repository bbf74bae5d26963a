/*
 * Mirrors the test network on screen by polling it: every Update, and every change of service or
 * views, ends in Refresh, which reads the service and sets objects and texts. Input runs the other
 * way, from the click handlers of Wire into the service's Close and Click, and the picture follows
 * at the next Refresh. The service is a plain pointer that is not owned, so it must stay valid
 * until SetService replaces it; null hides everything.
 */
#include "Ostrakit/TestAdView.h"

#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Ostrakit/TestMediationService.h"

#include <cmath>
#include <string>

namespace Ostrakit
{
namespace
{
void SetActive(Engine::GameObject* object, bool active)
{
    // Touches the object only on a real change, since Refresh asks for the same state frame after
    // frame.
    if (object != nullptr && object->ActiveSelf() != active)
        object->SetActive(active);
}

// Rounds up, so 2.3 shows as 3; the small subtraction keeps a rounding error such as 2.0000004 at
// 2.
std::string WholeSeconds(double seconds) { return std::to_string(static_cast<int>(std::ceil(seconds - 1e-6))); }
} // namespace

void TestAdView::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<TestAdView>("TestAdView",
                                  [](TestAdView& view, Engine::ComponentParams& params)
                                  {
                                      params.Reference("screen", view._screen);
                                      params.Reference("kind", view._kind);
                                      params.Reference("countdown", view._countdown);
                                      params.Reference("close", view._close);
                                      params.Reference("body", view._body, false);
                                      params.Reference("banner", view._banner, false);
                                  });
}

void TestAdView::SetService(TestMediationService* service)
{
    _service = service;
    Refresh();
}

void TestAdView::SetViews(Engine::GameObject* screen, Engine::Text* kind, Engine::Text* countdown,
                          Engine::Button* close, Engine::Button* body, Engine::GameObject* banner)
{
    _screen = screen;
    _kind = kind;
    _countdown = countdown;
    _close = close;
    _body = body;
    _banner = banner;
    Wire();
    Refresh();
}

void TestAdView::Awake()
{
    Wire();
    Refresh();
}

void TestAdView::Wire()
{
    // The handlers read _service at the moment of the click, so a later SetService needs no new
    // wiring. Assigning the member replaces the former subscription, and a missing button leaves
    // it empty.
    _closeClick = _close != nullptr ? _close->OnClick.SubscribeScoped(
                                          [this]
                                          {
                                              if (_service != nullptr)
                                                  _service->Close();
                                          })
                                    : Engine::Subscription{};
    _bodyClick = _body != nullptr ? _body->OnClick.SubscribeScoped(
                                        [this]
                                        {
                                            if (_service != nullptr)
                                                _service->Click();
                                        })
                                  : Engine::Subscription{};
}

void TestAdView::Update(const Engine::FrameTime&) { Refresh(); }

void TestAdView::Refresh()
{
    const auto* showing = _service != nullptr ? &_service->OnScreen() : nullptr;
    // An advertisement that was requested but is not yet displayed does not count as on screen.
    const bool onScreen = showing != nullptr && showing->has_value() && (*showing)->Displayed;
    SetActive(_screen, onScreen);
    SetActive(_banner, _service != nullptr && _service->BannerVisible());
    if (!onScreen)
        return;
    const bool rewarded = (*showing)->Format == AdFormat::Rewarded;
    if (_kind != nullptr)
        _kind->SetText(rewarded ? "Rewarded video" : "Interstitial");
    const double left = _service->SecondsLeft();
    // Closing can be allowed while the countdown still runs: with a skip time of 3 and a length of
    // 5, the button appears with 2 seconds left, for a rewarded video too.
    const bool canClose = _service->CanClose();
    if (_countdown != nullptr)
    {
        // A hanging advertisement counts down like any other and shows its stuck text only once
        // the time is up.
        if (left > 0.0)
            _countdown->SetText((rewarded ? "Reward in " : "Ends in ") + WholeSeconds(left) + " s");
        else if ((*showing)->Hanging)
            _countdown->SetText("Stuck: the game closes it soon");
        else
            _countdown->SetText(rewarded ? "Reward earned: close to collect" : "Thanks for watching");
    }
    if (_close != nullptr)
        SetActive(&_close->Owner(), canClose);
}
} // namespace Ostrakit
