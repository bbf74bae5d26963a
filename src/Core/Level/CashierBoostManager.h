#pragma once

#include "Core/Level/BoostManager.h"

namespace Core::Level
{
// Doubles the walking speed of every cashier for a minute a reward; the cashiers glow meanwhile.
class CashierBoostManager final : public BoostManager
{
public:
    static constexpr std::string_view SAVE_KEY = "Core.Level.CashierBoostManager";
    static constexpr std::string_view SAVE_TYPE =
        "Core.Level.BoostManager`2+SaveData[[UI.CashierBoostButton, UI],[UI.CashierBoostPopup, UI]], Core";
    using SaveData = BoostManager::SaveData<CashierBoostManager>;

    static constexpr std::int64_t BONUS_DURATION = 60 * TICKS_PER_SECOND;
    static constexpr double OFFER_START_SHOW = 45.0;

    BoostKind Kind() const override { return BoostKind::Cashier; }
    std::int64_t BonusDuration() const override { return BONUS_DURATION; }
    Data::StatType BoostedStat() const override { return Data::StatType::Speed; }
    double OfferStartShow() const override { return OFFER_START_SHOW; }

    // Out of line: it anchors the class, and so its record's registration, in the game.
    std::unique_ptr<Data::ISaveData> Serialize() const override;
    std::string_view SaveKey() const override { return SAVE_KEY; }

protected:
    void ActivateBoostFX(bool isActive) override;
    const std::int64_t* EndTimeIn(const Data::ISaveData* saveData) const override
    {
        return EndTimeOf<CashierBoostManager>(saveData);
    }
};
} // namespace Core::Level
