#include "UI/UserInterfaceInstaller.h"

#include "UI/LabelPool.h"

#include "Core/Level/TemplateViews.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "UI/CashierUI.h"
#include "UI/ClickSoundBinding.h"
#include "UI/CustomerUI.h"
#include "UI/MachineUI.h"
#include "UI/PopupsManager.h"
#include "UI/PriceUI.h"
#include "UI/Tutorial/TutorialView.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace UI
{
namespace
{
// A pool's objects are made under its group, and the group is moved under the units root before
// the first one, so every label finds the canvas three levels up when it is created.
template <typename T>
std::function<T&(Engine::Transform&)> UnderRoot(Engine::RectTransform& root, const Engine::Template& source,
                                                std::string viewName)
{
    auto make = Core::Level::TemplateViews::Of<T>(source, std::move(viewName));
    return [&root, make](Engine::Transform& group) -> T&
    {
        if (group.Parent() != &root.GetTransform())
        {
            group.SetParent(&root.GetTransform(), false);
            auto& rect = group.Owner().AddComponent<Engine::RectTransform>();
            rect.SetAnchorMin({0.0f, 0.0f});
            rect.SetAnchorMax({1.0f, 1.0f});
            rect.SetSizeDelta({0.0f, 0.0f});
        }
        return make(group);
    };
}

std::string Message(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (const std::string_view part : parts)
        text += part;
    return text;
}

// Where an object sits below the screen, for error messages.
std::string PathBelow(const Engine::GameObject& screen, const Engine::GameObject& object)
{
    std::vector<const Engine::GameObject*> line;
    for (const Engine::GameObject* o = &object; o != nullptr && o != &screen; o = o->Parent())
        line.push_back(o);
    std::string path;
    for (auto it = line.rbegin(); it != line.rend(); ++it)
    {
        if (!path.empty())
            path += '/';
        path += (*it)->Name();
    }
    return path.empty() ? std::string(".") : path;
}
} // namespace

void UserInterfaceInstaller::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<UserInterfaceInstaller>("UserInterfaceInstaller",
                                              [](UserInterfaceInstaller& i, Engine::ComponentParams& params)
                                              {
                                                  params.Reference("unitsUIRoot", i._unitsUIRoot);
                                                  i._cashierTemplate = params.GetTemplate("cashierTemplate");
                                                  i._customerTemplate = params.GetTemplate("customerTemplate");
                                                  i._priceTemplate = params.GetTemplate("priceTemplate");
                                                  params.Reference("machineUI", i._machineUI);
                                                  params.Reference("tutorialView", i._tutorialView, false);
                                                  params.Reference("popupsManager", i._popupsManager);
                                                  const Engine::ComponentRegistry& types = params.Registry();
                                                  params.CheckAfterBuild([&i, &types](Engine::GameObject&)
                                                                         { return i.FindParts(types); });
                                              });
}

std::string UserInterfaceInstaller::FindParts(const Engine::ComponentRegistry& registry)
{
    _popups.clear();
    _hudParts.clear();
    std::string error;
    Collect(registry, Owner(), false, error);
    if (!error.empty())
        return error;
    const auto byRank = [](const Found& a, const Found& b) { return a.Binding->Rank < b.Binding->Rank; };
    std::sort(_popups.begin(), _popups.end(), byRank);
    std::sort(_hudParts.begin(), _hudParts.end(), byRank);
    return {};
}

void UserInterfaceInstaller::Collect(const Engine::ComponentRegistry& registry, Engine::GameObject& object,
                                     bool underPopups, std::string& error)
{
    underPopups = underPopups || &object == &_popupsManager->Owner();
    for (const auto& component : object.Components())
    {
        const Engine::ComponentRegistry::Binding* binding = registry.FindBinding(*component);
        if (binding == nullptr || !error.empty())
            continue;
        const std::string where = PathBelow(Owner(), object);
        const std::string type = Engine::Container::TypeName(typeid(*component));
        std::vector<Found>* list = nullptr;
        if (binding->Group == POPUPS && !underPopups)
            error = Message({"the ", type, " on '", where, "' is outside the popups root '",
                             PathBelow(Owner(), _popupsManager->Owner()), "', so it could never be shown"});
        else if (binding->Group == POPUPS)
            list = &_popups;
        else if (binding->Group == HUD && !underPopups) // a button inside a popup belongs to the popup
            list = &_hudParts;
        if (list == nullptr)
            continue;
        for (const Found& found : *list)
            if (found.Binding == binding)
                error = Message({"'", PathBelow(Owner(), found.Part->Owner()), "' and '", where, "' both carry a ",
                                 type, "; a screen has one of each"});
        list->push_back({component.get(), binding});
    }
    for (const auto& child : object.Children())
        Collect(registry, *child, underPopups, error);
}

// The bindings, in this order; a screen that is not written yet is named where it goes.
//
//  0. ClickSoundBinding: every button plays the level's click sound (the audio manager, bound
//     by the persistent installer before) while the level lives
//  1. the label pools under the units root, 5 made in advance each: CashierUI ("CashierUI"),
//     CustomerUI ("CustomerUI"), PriceUI ("PriceUI")
//  2. MachineUI
//  3. TutorialView, as the tutorial's pointer (a screen without one runs no tutorial)
//  4. PopupsManager, the registry
//  5. every popup under the popups root, in the order UI::RegisterComponents registers them
//  6. every heads-up part (the buttons and the money panel) elsewhere on the screen, likewise
//
// UI::RegisterComponents is the one list of 5 and 6, written in binding order.
void UserInterfaceInstaller::InstallBindings(Engine::Container& container)
{
    Engine::Scene& scene = Owner().GetScene();
    container.Bind<ClickSoundBinding>();
    CashierUI::Pool& rings =
        container
            .Bind<CashierUI::Pool>(scene, "CashierUI", LABELS_POOL_SIZE,
                                   UnderRoot<CashierUI>(*_unitsUIRoot, *_cashierTemplate, "CashierUI"))
            .Get();
    container.Bind<LabelPool<CashierUI, Core::Level::ICashierLabel>>(rings).As<Core::Level::ICashierLabelPool>();
    CustomerUI::Pool& bubbles =
        container
            .Bind<CustomerUI::Pool>(scene, "CustomerUI", LABELS_POOL_SIZE,
                                    UnderRoot<CustomerUI>(*_unitsUIRoot, *_customerTemplate, "CustomerUI"))
            .Get();
    container.Bind<LabelPool<CustomerUI, Core::Level::ICustomerLabel>>(bubbles).As<Core::Level::ICustomerLabelPool>();
    // The tags find their pool through a cell filled once the pool exists.
    auto home = std::make_shared<PriceUI::Pool*>(nullptr);
    auto makeTag = UnderRoot<PriceUI>(*_unitsUIRoot, *_priceTemplate, "PriceUI");
    PriceUI::Pool& prices = container
                                .Bind<PriceUI::Pool>(scene, "PriceUI", LABELS_POOL_SIZE,
                                                     [makeTag, home](Engine::Transform& group) -> PriceUI&
                                                     {
                                                         PriceUI& tag = makeTag(group);
                                                         tag.SetHome(home);
                                                         return tag;
                                                     })
                                .Get();
    *home = &prices;
    container.Bind<LabelPool<PriceUI, Core::Level::IPriceLabel>>(prices)
        .As<Core::Level::ILabelPool<Core::Level::IPriceLabel>>();

    container.BindInstance(*_machineUI).As<Core::Level::IMachinePanel>();
    if (_tutorialView != nullptr)
        container.BindInstance(*_tutorialView).As<Core::Level::Tutorial::ITutorialView>();
    container.BindInstance(*_popupsManager).As<Core::Level::IPopupsState>();
    for (const Found& popup : _popups)
        popup.Binding->Bind(*popup.Part, container);
    for (const Found& part : _hudParts)
        part.Binding->Bind(*part.Part, container);
}
} // namespace UI
