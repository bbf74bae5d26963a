#pragma once

#include "Engine/Event.h"
#include "Ostrakit/AdFormat.h"
#include "Ostrakit/AdInfo.h"

#include <string>

namespace Ostrakit
{
// The advertising mediation network as the ads manager uses it. The network answers through the
// notifications, on the main loop and never from inside the call that caused them.
class IMediationService
{
public:
    virtual ~IMediationService() = default;

    virtual void Initialize(const std::string& userId, bool verboseLog) = 0;
    // From the network's configuration; empty when unknown.
    virtual std::string CountryCode() const = 0;

    // Full-screen formats (rewarded, interstitial) by ad unit.
    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    virtual void Show(AdFormat format, const std::string& adUnitId) = 0;
    // The manager gave up on the advertisement on screen (it never closed): a network that can
    // take it down does so, without a reward and without further notifications.
    virtual void Abandon(AdFormat format, const std::string& adUnitId) = 0;

    // The banner, at the bottom centre of the screen.
    virtual void CreateBanner(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    Engine::Event<> Initialized;
    Engine::Event<AdFormat, const std::string&> Loaded;
    Engine::Event<AdFormat, const std::string&, const std::string&> LoadFailed;    // unit, error
    Engine::Event<AdFormat, const std::string&, const std::string&> DisplayFailed; // unit, error
    Engine::Event<AdFormat, const std::string&> Displayed;
    Engine::Event<AdFormat, const std::string&> Clicked;
    Engine::Event<AdFormat, const std::string&> Hidden;
    Engine::Event<AdFormat, const AdInfo&> RevenuePaid;
    Engine::Event<const std::string&> RewardReceived;
};
} // namespace Ostrakit
