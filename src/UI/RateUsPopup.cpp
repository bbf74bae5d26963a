/*
 * Asks the player for a rating and records the answer both in the stored status and, when present,
 * in analytics. TryShow lets the status decide from the level index whether the popup appears. The
 * two buttons lead to Close or RateExcellent, and both pass through Rate before the base class
 * closes the popup. Inject must run first, since without a status nothing is shown or stored.
 */
#include "UI/RateUsPopup.h"

#include "Common/AnalyticManager.h"
#include "Engine/Application.h"
#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/IWallClock.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/UI/Button.h"
#include "UI/PopupsManager.h"

namespace UI
{
void RateUsPopup::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<RateUsPopup>("RateUsPopup",
                                   [](RateUsPopup& popup, Engine::ComponentParams& params)
                                   {
                                       ReadFields(popup, params);
                                       params.Reference("notVery", popup._notVery);
                                       params.Reference("excellent", popup._excellent);
                                       params.Reference("popupsManager", popup._popupsManager);
                                   });
}

std::string RateUsPopup::StorePage(const Engine::Application& application)
{
    return std::string(STORE_ADDRESS) + application.Identifier();
}

void RateUsPopup::Inject(Engine::Container& container)
{
    _status.emplace(container.Resolve<Engine::PlayerPrefs>(), container.Resolve<Engine::IWallClock>());
    _application = &container.Resolve<Engine::Application>();
    // Analytics may be absent, so Rate checks for it.
    _analyticManager = container.TryResolve<Common::AnalyticManager>();
}

void RateUsPopup::Awake()
{
    BasePopup::Awake();
    if (_notVery != nullptr)
        _notVeryClick = _notVery->OnClick.SubscribeScoped([this] { Close(); });
    if (_excellent != nullptr)
        _excellentClick = _excellent->OnClick.SubscribeScoped([this] { RateExcellent(); });
}

void RateUsPopup::TryShow(std::int32_t currentLevelIndex)
{
    // The popups manager is used unchecked and must be set by the time the status allows a show.
    if (_status && _status->ShouldShow(currentLevelIndex))
        _popupsManager->Show<RateUsPopup>();
}

void RateUsPopup::Close()
{
    // Closing counts as the negative answer, whichever caller closes the popup through this
    // override.
    Rate(false);
    BasePopup::Close();
}

void RateUsPopup::RateExcellent()
{
    // Recorded before the store opens, so the answer does not depend on what happens after the
    // player leaves the game.
    Rate(true);
    if (_application != nullptr)
        _application->OpenURL(StorePage(*_application));
    // The base close: the answer is recorded once.
    BasePopup::Close();
}

void RateUsPopup::Rate(bool excellent)
{
    if (_status)
        _status->Rate(excellent);
    if (_analyticManager != nullptr)
        _analyticManager->RatedUs(excellent);
}
} // namespace UI
