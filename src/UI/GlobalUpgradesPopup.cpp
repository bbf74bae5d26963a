/*
 * Builds one line per upgrade and keeps the lines for the popup's whole use: a bought upgrade is
 * hidden, not removed. Line clicks are passed on through the popup's own event, and balance
 * changes go the other way, from the wallet to each line. The popup does not hide a line on a
 * click; that waits for a call to HideUpgrade, which also closes the gap and decides whether the
 * note appears.
 */
#include "UI/GlobalUpgradesPopup.h"

#include "Core/Level/TemplateViews.h"
#include "Data/Currency.h"
#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/Template.h"
#include "Engine/UI/RectTransform.h"
#include "UI/GlobalUpgradeLine.h"

#include <algorithm>
#include <stdexcept>

namespace UI
{
void GlobalUpgradesPopup::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<GlobalUpgradesPopup>("GlobalUpgradesPopup",
                                           [](GlobalUpgradesPopup& popup, Engine::ComponentParams& params)
                                           {
                                               ReadFields(popup, params);
                                               popup._lineTemplate = params.GetTemplate("lineTemplate");
                                               params.Reference("linesRoot", popup._linesRoot);
                                               params.Reference("haveAllUpgrades", popup._haveAllUpgrades);
                                               popup._lineSpacing = params.Require<float>("lineSpacing");
                                               // The negated comparison refuses NaN as well as zero
                                               // and negative spacing, which would stack the lines
                                               // on top of each other or upwards.
                                               if (!(popup._lineSpacing > 0.0f))
                                                   params.Fail("lineSpacing", "expected canvas units above 0");
                                           });
}

// The wallet is optional: without one the pointer stays null and Initialize leaves out the balance
// subscription. Inject must therefore run before Initialize.
void GlobalUpgradesPopup::Inject(Engine::Container& container) { _currency = container.TryResolve<Data::Currency>(); }

// Meant to be called once, since lines are appended to those already there.
void GlobalUpgradesPopup::Initialize(const std::vector<Data::GlobalUpgrade>& upgrades)
{
    const auto make = Core::Level::TemplateViews::Of<GlobalUpgradeLine>(*_lineTemplate, "GlobalUpgradeLine");
    for (const Data::GlobalUpgrade& upgrade : upgrades)
    {
        GlobalUpgradeLine& line = make(_linesRoot->GetTransform());
        line.SetUpgrade(upgrade);
        _lineClicks.push_back(line.UpgradeClicked.SubscribeScoped([this](const Data::GlobalUpgrade& clicked)
                                                                  { _upgradeClicked.Raise(clicked); }));
        _lines.push_back(&line);
    }
    Relayout();
    _haveAllUpgrades->SetActive(false);
    if (_currency != nullptr)
        _softChanged = _currency->SoftChanged.SubscribeScoped([this](const Data::SoftBalance& balance)
                                                              { OnSoftChanged(balance); });
}

void GlobalUpgradesPopup::OnSoftChanged(const Data::SoftBalance& balance)
{
    for (GlobalUpgradeLine* line : _lines)
        line->UpdateMoney(balance);
}

// Finds the line by the upgrade's title. Hidden lines are passed over, so of two lines with the
// same title a second call hides the second. An unknown title hides nothing.
void GlobalUpgradesPopup::HideUpgrade(const Data::GlobalUpgrade& upgrade)
{
    const auto line = std::ranges::find_if(_lines, [&upgrade](const GlobalUpgradeLine* l)
                                           { return !l->IsHidden() && l->Upgrade().Title == upgrade.Title; });
    if (line != _lines.end())
        (*line)->Hide();
    Relayout();
    _haveAllUpgrades->SetActive(std::ranges::all_of(_lines, [](const GlobalUpgradeLine* l) { return l->IsHidden(); }));
}

// Hidden lines take no space: with a spacing of 100 and the second of three lines hidden, the
// first sits at 0 and the third at -100. The x position is kept as it was.
void GlobalUpgradesPopup::Relayout()
{
    // The lines still offered close up from the top, as a vertical list does.
    float y = 0.0f;
    for (GlobalUpgradeLine* line : _lines)
    {
        if (line->IsHidden())
            continue;
        if (auto* rect = line->Owner().GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, -y});
        y += _lineSpacing;
    }
}

Engine::Button* GlobalUpgradesPopup::FirstLineButton() const
{
    // Bought lines stay in the list, hidden: the first line is the first one shown.
    const auto line = std::ranges::find_if(_lines, [](const GlobalUpgradeLine* l) { return !l->IsHidden(); });
    return line != _lines.end() ? (*line)->Button() : nullptr;
}
} // namespace UI
