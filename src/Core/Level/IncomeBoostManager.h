#pragma once

#include "Core/Level/BoostManager.h"

namespace Core::Level
{
// Doubles the income of every pet sold for five minutes a reward.
class IncomeBoostManager final : public BoostManager
{
public:
    static constexpr std::string_view SAVE_KEY = "Core.Level.IncomeBoostManager";
    static constexpr std::string_view SAVE_TYPE =
        "Core.Level.BoostManager`2+SaveData[[UI.IncomeBoostButton, UI],[UI.IncomeBoostPopup, UI]], Core";
    using SaveData = BoostManager::SaveData<IncomeBoostManager>;

    static constexpr std::int64_t BONUS_DURATION = 300 * TICKS_PER_SECOND;
    static constexpr double OFFER_START_SHOW = 15.0;

    BoostKind Kind() const override { return BoostKind::Income; }
    std::int64_t BonusDuration() const override { return BONUS_DURATION; }
    Data::StatType BoostedStat() const override { return Data::StatType::Income; }
    double OfferStartShow() const override { return OFFER_START_SHOW; }

    // Out of line: it anchors the class, and so its record's registration, in the game.
    std::unique_ptr<Data::ISaveData> Serialize() const override;
    std::string_view SaveKey() const override { return SAVE_KEY; }

protected:
    const std::int64_t* EndTimeIn(const Data::ISaveData* saveData) const override
    {
        return EndTimeOf<IncomeBoostManager>(saveData);
    }
};
} // namespace Core::Level
