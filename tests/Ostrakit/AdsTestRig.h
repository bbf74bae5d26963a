#pragma once

#include "Engine/Clock.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Ostrakit/AdsManager.h"
#include "Ostrakit/PublisherAnalytics.h"
#include "Ostrakit/TestMediationService.h"

#include <cstdint>
#include <memory>

namespace TestSupport
{
// The publisher layer on its own: the ads manager over the local test network, a clock stepped
// by hand at 60 frames per second, and analytics kept in memory.
struct AdsTestRig
{
    static constexpr double FRAME = 1.0 / 60.0;

    static Ostrakit::AdsConfig AllFormats()
    {
        Ostrakit::AdsConfig config;
        config.AndroidRewarded = "rewarded-unit";
        config.AndroidInterstitial = "interstitial-unit";
        config.AndroidBanner = "banner-unit";
        config.UseBanners = true;
        config.InterstitialInterval = 30.0f;
        config.FullScreenTimeLimit = 20.0f;
        return config;
    }

    explicit AdsTestRig(Ostrakit::AdViewerPolicy policy = Ostrakit::AdViewerPolicy::Watch,
                        Ostrakit::AdsConfig config = AllFormats(), Ostrakit::TestMediationSettings settings = {},
                        std::uint32_t seed = 7, const Engine::Application* application = nullptr)
        : Analytics(application), Service(settings, policy, seed)
    {
        Ads.Start({.Service = &Service,
                   .Config = std::move(config),
                   .Clock = &Clock,
                   .Analytics = &Analytics,
                   .UserId = "test"});
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Clock.Advance(FRAME);
            Service.Update(Clock.UnscaledTime());
            // The ads manager and any screen made in the scene are behaviours.
            Scene.UpdateBehaviours(Clock.Frame());
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    Engine::Clock Clock;
    Ostrakit::PublisherAnalytics Analytics;
    Ostrakit::TestMediationService Service;
    Engine::Scene Scene{"Start"};
    Ostrakit::AdsManager& Ads = Scene.CreateGameObject("Publisher").AddComponent<Ostrakit::AdsManager>();
};
} // namespace TestSupport
