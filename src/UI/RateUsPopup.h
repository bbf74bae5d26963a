#pragma once

#include "Core/Level/IRateUsPrompt.h"
#include "Core/Level/RateUsStatus.h"
#include "UI/BasePopup.h"

#include <optional>
#include <string>

namespace Common
{
class AnalyticManager;
} // namespace Common

namespace Engine
{
class Application;
class ComponentRegistry;
class Container;
} // namespace Engine

namespace UI
{
class PopupsManager;

// The store-rating prompt: never on the first level, not again for three days after a dismissal, never after the
// excellent answer, which opens the game's store page.
class RateUsPopup : public BasePopup, public Core::Level::IRateUsPrompt
{
public:
    static constexpr const char* STORE_ADDRESS = "market://details?id=";

    // Scene files: "close", "notVery" and "excellent" (buttons), "popupsManager".
    static void Register(Engine::ComponentRegistry& registry);
    // The store page of the application: STORE_ADDRESS followed by its identifier.
    static std::string StorePage(const Engine::Application& application);

    // The stored preferences, the wall clock and the application; analytics when the project has it.
    void Inject(Engine::Container& container);

    void TryShow(std::int32_t currentLevelIndex) override;
    // A dismissal: asks again in three days.
    void Close() override;
    // The excellent answer: never again, and the store page opens.
    void RateExcellent();

    Engine::Button* ExcellentButton() const { return _excellent; }
    Engine::Button* NotVeryButton() const { return _notVery; }

protected:
    void Awake() override;

private:
    void Rate(bool excellent);

    Engine::Button* _notVery = nullptr;
    Engine::Button* _excellent = nullptr;
    PopupsManager* _popupsManager = nullptr;
    Common::AnalyticManager* _analyticManager = nullptr;
    Engine::Application* _application = nullptr;
    std::optional<Core::Level::RateUsStatus> _status;
    Engine::Subscription _notVeryClick;
    Engine::Subscription _excellentClick;
};
} // namespace UI
