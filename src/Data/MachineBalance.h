#pragma once

#include "Data/BigDecimal.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Data
{
// The designer's balance of one machine: its income and upgrade price by level, its production
// time, and the levels that open production slots and fill stars.
class MachineBalance
{
public:
    static constexpr float INCOME_FACTOR = 1.08f;
    static constexpr float UPGRADE_PRICE_FACTOR = 1.2f;

    // What the machine panel shows of the stars at one level.
    struct StarsInfo
    {
        std::int32_t StarsCount = 0;
        std::int32_t FilledStarsCount = 0;
        float StarsProgress = 0.0f;
        bool IsGreenStars = false;
    };

    // Fields in the designers' order; throws DataError (naming the field) on values out of bounds.
    MachineBalance(float startProduceTime, std::int64_t startIncome, std::int64_t startUpgradePrice,
                   std::int64_t unlockPrice, std::int32_t maxLevel, std::vector<std::int32_t> newGradesOpenLevel,
                   std::vector<std::int64_t> hardcodedUpgradesCost, std::vector<std::int64_t> hardcodedIncome);

    // Reads an object with the keys startProduceTime, startIncome, startUpgradePrice, unlockPrice,
    // maxLevel, newGradesOpenLevel, hardcodedUpgradesCost and hardcodedIncome, all required and no
    // others. Errors are DataError texts starting with `context` (file and JSON path).
    static MachineBalance FromJson(const nlohmann::json& json, std::string_view context);

    // Levels that fill a star and double the income; the last entry only closes the list.
    static std::span<const std::int32_t> ProfitUpdateLevels() { return _profitUpdateLevels; }

    float ProduceTime() const { return _startProduceTime; }
    BigDecimal UnlockPrice() const { return BigDecimal(_unlockPrice); }
    std::int32_t MaxLevel() const { return _maxLevel; }

    // Income per pet and the price of the step from level to level + 1.
    BigDecimal Income(std::int32_t level) const;
    BigDecimal UpgradePrice(std::int32_t level) const;
    // Whether level opens a production slot.
    bool IsMachineBonus(std::int32_t level) const;
    // Whether level is a star threshold.
    bool IsProfitBonus(std::int32_t level) const;
    StarsInfo GetStarsProgress(std::int32_t level) const;

private:
    static constexpr std::array<std::int32_t, 10> _profitUpdateLevels = {0,   10,  25,  50,  75,
                                                                         100, 150, 200, 250, 2147483647};

    MachineBalance(float startProduceTime, std::int64_t startIncome, std::int64_t startUpgradePrice,
                   std::int64_t unlockPrice, std::int32_t maxLevel, std::vector<std::int32_t> newGradesOpenLevel,
                   std::vector<std::int64_t> hardcodedUpgradesCost, std::vector<std::int64_t> hardcodedIncome,
                   std::string_view context);
    static BigDecimal CalculateBalance(std::int32_t level, const std::vector<std::int64_t>& fixed, std::int64_t start,
                                       float factor);
    void Validate(std::string_view context) const;

    float _startProduceTime;
    std::int64_t _startIncome;
    std::int64_t _startUpgradePrice;
    std::int64_t _unlockPrice;
    std::int32_t _maxLevel;
    std::vector<std::int32_t> _newGradesOpenLevel;
    std::vector<std::int64_t> _hardcodedUpgradesCost;
    std::vector<std::int64_t> _hardcodedIncome;

public:
    // The highest maxLevel any balance can have: the last star threshold a machine may end at.
    static constexpr std::int32_t HIGHEST_MAX_LEVEL = _profitUpdateLevels[_profitUpdateLevels.size() - 2];
};
} // namespace Data
