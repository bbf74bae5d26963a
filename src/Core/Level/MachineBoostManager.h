#pragma once

#include "Core/Level/BoostManager.h"

namespace Core::Level
{
// Doubles the production speed of every machine for a minute a reward; the machines glow meanwhile.
class MachineBoostManager final : public BoostManager
{
public:
    static constexpr std::string_view SAVE_KEY = "Core.Level.MachineBoostManager";
    static constexpr std::string_view SAVE_TYPE =
        "Core.Level.BoostManager`2+SaveData[[UI.MachinesBoostButton, UI],[UI.MachinesBoostPopup, UI]], Core";
    using SaveData = BoostManager::SaveData<MachineBoostManager>;

    static constexpr std::int64_t BONUS_DURATION = 60 * TICKS_PER_SECOND;
    static constexpr double OFFER_START_SHOW = 75.0;

    BoostKind Kind() const override { return BoostKind::Machine; }
    std::int64_t BonusDuration() const override { return BONUS_DURATION; }
    Data::StatType BoostedStat() const override { return Data::StatType::ProduceTime; }
    double OfferStartShow() const override { return OFFER_START_SHOW; }

    // Out of line: it anchors the class, and so its record's registration, in the game.
    std::unique_ptr<Data::ISaveData> Serialize() const override;
    std::string_view SaveKey() const override { return SAVE_KEY; }

protected:
    void ActivateBoostFX(bool isActive) override;
    const std::int64_t* EndTimeIn(const Data::ISaveData* saveData) const override
    {
        return EndTimeOf<MachineBoostManager>(saveData);
    }
};
} // namespace Core::Level
