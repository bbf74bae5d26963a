/*
 * Reads a machine's designer numbers from JSON, checks them, and works out income, upgrade price
 * and star progress for a given level. FromJson settles keys, types and number ranges, then both
 * it and the public constructor go through one private constructor that runs Validate. A balance
 * that breaks a rule therefore never finishes construction, and the per-level methods rely on that
 * instead of checking again. Errors in the data leave as DataError, with the context and the key
 * in the text.
 */
#include "Data/MachineBalance.h"

#include "Data/DataError.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Data
{
namespace
{
// The reader, the list of allowed keys and Validate share these names, so an error quotes the key
// just as the designer has to write it.
constexpr std::string_view START_PRODUCE_TIME = "startProduceTime";
constexpr std::string_view START_INCOME = "startIncome";
constexpr std::string_view START_UPGRADE_PRICE = "startUpgradePrice";
constexpr std::string_view UNLOCK_PRICE = "unlockPrice";
constexpr std::string_view MAX_LEVEL = "maxLevel";
constexpr std::string_view NEW_GRADES_OPEN_LEVEL = "newGradesOpenLevel";
constexpr std::string_view HARDCODED_UPGRADES_COST = "hardcodedUpgradesCost";
constexpr std::string_view HARDCODED_INCOME = "hardcodedIncome";
// FromJson refuses a key that is not listed here, so a new field needs an entry as well as its own
// read. Keep the size equal to the number of entries: a larger one would leave empty names that
// let the key "" through.
constexpr std::array<std::string_view, 8> KEYS = {
    START_PRODUCE_TIME, START_INCOME,          START_UPGRADE_PRICE,     UNLOCK_PRICE,
    MAX_LEVEL,          NEW_GRADES_OPEN_LEVEL, HARDCODED_UPGRADES_COST, HARDCODED_INCOME};

// Callers use the value right after their check, as Member does with its iterator, so this must
// not return.
[[noreturn]] void Fail(std::string_view context, std::string_view place, std::string_view what)
{
    throw DataError(fmt::format("{}.{}: {}", context, place, what));
}

// Long values are cut to 40 characters, 37 of the text plus three dots, so that a wrongly placed
// list or object does not flood the message.
std::string Shown(const nlohmann::json& value)
{
    std::string text = value.dump();
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return fmt::format("{} {}", value.type_name(), text);
}

// The result refers into the object and lives only as long as it does. A key holding null counts
// as present and is left to the caller's type check.
const nlohmann::json& Member(const nlohmann::json& object, std::string_view context, std::string_view key,
                             std::string_view expected)
{
    const auto found = object.find(key);
    if (found == object.end())
        Fail(context, key, fmt::format("missing; expected {}", expected));
    return *found;
}

// The library's integer test is true for unsigned values too, so these are handled first:
// 9223372036854775808 would otherwise turn negative on conversion. A number written as 5.0 is a
// float and is refused.
std::int64_t ToInt64(const nlohmann::json& value, std::string_view context, std::string_view place)
{
    constexpr std::string_view EXPECTED = "a whole number";
    if (value.is_number_unsigned())
    {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            Fail(context, place, fmt::format("expected {} within 64 bits, got {}", EXPECTED, v));
        return static_cast<std::int64_t>(v);
    }
    if (!value.is_number_integer())
        Fail(context, place, fmt::format("expected {}, got {}", EXPECTED, Shown(value)));
    return value.get<std::int64_t>();
}

// Goes through 64 bits so that 2147483648 is reported rather than wrapped to a negative number.
std::int32_t ToInt32(const nlohmann::json& value, std::string_view context, std::string_view place)
{
    const std::int64_t v = ToInt64(value, context, place);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        Fail(context, place, fmt::format("expected a whole number within 32 bits, got {}", v));
    return static_cast<std::int32_t>(v);
}

// Each element is converted under its own place, such as "hardcodedIncome[2]". An empty list is
// accepted.
template <typename T, typename Convert>
std::vector<T> ToList(const nlohmann::json& value, std::string_view context, std::string_view key,
                      const Convert& convert)
{
    if (!value.is_array())
        Fail(context, key, fmt::format("expected a list of whole numbers, got {}", Shown(value)));
    std::vector<T> list;
    list.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        list.push_back(convert(value[i], context, fmt::format("{}[{}]", key, i)));
    return list;
}
} // namespace

// Values given in code have no file to name, so the class name serves as the context; the checks
// are the same as for JSON.
MachineBalance::MachineBalance(float startProduceTime, std::int64_t startIncome, std::int64_t startUpgradePrice,
                               std::int64_t unlockPrice, std::int32_t maxLevel,
                               std::vector<std::int32_t> newGradesOpenLevel,
                               std::vector<std::int64_t> hardcodedUpgradesCost,
                               std::vector<std::int64_t> hardcodedIncome)
    : MachineBalance(startProduceTime, startIncome, startUpgradePrice, unlockPrice, maxLevel,
                     std::move(newGradesOpenLevel), std::move(hardcodedUpgradesCost), std::move(hardcodedIncome),
                     "MachineBalance")
{
}

MachineBalance MachineBalance::FromJson(const nlohmann::json& json, std::string_view context)
{
    if (!json.is_object())
        throw DataError(fmt::format("{}: expected a machine balance object, got {}", context, Shown(json)));
    // Runs before the members are read, so a misspelt "maxlevel" is reported as unknown and not as
    // a missing maxLevel.
    for (const auto& [key, value] : json.items())
    {
        if (std::find(KEYS.begin(), KEYS.end(), key) == KEYS.end())
            throw DataError(fmt::format("{}: unknown key \"{}\"", context, key));
    }

    const nlohmann::json& produceTime = Member(json, context, START_PRODUCE_TIME, "a number of seconds");
    if (!produceTime.is_number())
        Fail(context, START_PRODUCE_TIME, fmt::format("expected a number of seconds, got {}", Shown(produceTime)));
    const auto seconds = produceTime.get<double>();
    // Checked before the cast, as converting a double beyond the float range is undefined: 1e39
    // stops here. The negated form also catches NaN. Zero and negative times are left to Validate,
    // which sees the float and so also refuses a value like 1e-50 that the cast turns into 0.
    if (!(std::fabs(seconds) <= std::numeric_limits<float>::max()))
        Fail(context, START_PRODUCE_TIME, fmt::format("expected a number of seconds, got {}", seconds));

    constexpr std::string_view WHOLE = "a whole number";
    constexpr std::string_view LIST = "a list of whole numbers";
    // The order in which arguments are evaluated is not fixed, so with several bad members any one
    // of them may be the one reported. The trailing context selects the private constructor.
    MachineBalance balance(
        static_cast<float>(seconds), ToInt64(Member(json, context, START_INCOME, WHOLE), context, START_INCOME),
        ToInt64(Member(json, context, START_UPGRADE_PRICE, WHOLE), context, START_UPGRADE_PRICE),
        ToInt64(Member(json, context, UNLOCK_PRICE, WHOLE), context, UNLOCK_PRICE),
        ToInt32(Member(json, context, MAX_LEVEL, WHOLE), context, MAX_LEVEL),
        ToList<std::int32_t>(Member(json, context, NEW_GRADES_OPEN_LEVEL, LIST), context, NEW_GRADES_OPEN_LEVEL,
                             ToInt32),
        ToList<std::int64_t>(Member(json, context, HARDCODED_UPGRADES_COST, LIST), context, HARDCODED_UPGRADES_COST,
                             ToInt64),
        ToList<std::int64_t>(Member(json, context, HARDCODED_INCOME, LIST), context, HARDCODED_INCOME, ToInt64),
        context);
    return balance;
}

MachineBalance::MachineBalance(float startProduceTime, std::int64_t startIncome, std::int64_t startUpgradePrice,
                               std::int64_t unlockPrice, std::int32_t maxLevel,
                               std::vector<std::int32_t> newGradesOpenLevel,
                               std::vector<std::int64_t> hardcodedUpgradesCost,
                               std::vector<std::int64_t> hardcodedIncome, std::string_view context)
    : _startProduceTime(startProduceTime), _startIncome(startIncome), _startUpgradePrice(startUpgradePrice),
      _unlockPrice(unlockPrice), _maxLevel(maxLevel), _newGradesOpenLevel(std::move(newGradesOpenLevel)),
      _hardcodedUpgradesCost(std::move(hardcodedUpgradesCost)), _hardcodedIncome(std::move(hardcodedIncome))
{
    Validate(context);
}

// The list checks below measure against maxLevel, so maxLevel has to be settled before them.
void MachineBalance::Validate(std::string_view context) const
{
    if (!(std::isfinite(_startProduceTime) && _startProduceTime > 0.0f))
        Fail(context, START_PRODUCE_TIME, fmt::format("expected more than 0 seconds, got {}", _startProduceTime));
    const auto checkNotNegative = [&](std::string_view place, std::int64_t value)
    {
        if (value < 0)
            Fail(context, place, fmt::format("expected 0 or more, got {}", value));
    };
    checkNotNegative(START_INCOME, _startIncome);
    checkNotNegative(START_UPGRADE_PRICE, _startUpgradePrice);
    checkNotNegative(UNLOCK_PRICE, _unlockPrice);

    // The first and the last threshold only bound the list; a machine cannot end at either.
    const auto thresholds = ProfitUpdateLevels().subspan(1, _profitUpdateLevels.size() - 2);
    // Leaving out the last threshold also keeps one above maxLevel, which GetStarsProgress needs
    // for a machine at its top level.
    if (std::find(thresholds.begin(), thresholds.end(), _maxLevel) == thresholds.end())
        Fail(context, MAX_LEVEL,
             fmt::format("expected a star threshold ({}), got {}", fmt::join(thresholds, ", "), _maxLevel));

    // Strictly increasing, so duplicates fail too: 10, 25, 25 is refused at index 2. An empty list
    // passes and means no such levels.
    for (std::size_t i = 0; i < _newGradesOpenLevel.size(); ++i)
    {
        const std::int32_t level = _newGradesOpenLevel[i];
        const std::string place = fmt::format("{}[{}]", NEW_GRADES_OPEN_LEVEL, i);
        if (level < 1 || level > _maxLevel)
            Fail(context, place, fmt::format("expected a level from 1 to maxLevel {}, got {}", _maxLevel, level));
        if (i > 0 && level <= _newGradesOpenLevel[i - 1])
            Fail(
                context, place,
                fmt::format("expected levels in increasing order, got {} after {}", level, _newGradesOpenLevel[i - 1]));
    }

    // A list may be shorter than maxLevel, even empty: CalculateBalance uses the curve for the
    // levels after it.
    const auto checkFixedList = [&](std::string_view key, const std::vector<std::int64_t>& list)
    {
        // Entry i is the value at level i + 1, so entries past maxLevel could never be used.
        if (list.size() > static_cast<std::size_t>(_maxLevel))
            Fail(context, key, fmt::format("expected at most maxLevel {} entries, got {}", _maxLevel, list.size()));
        for (std::size_t i = 0; i < list.size(); ++i)
            checkNotNegative(fmt::format("{}[{}]", key, i), list[i]);
    };
    checkFixedList(HARDCODED_UPGRADES_COST, _hardcodedUpgradesCost);
    checkFixedList(HARDCODED_INCOME, _hardcodedIncome);
}

// The fixed list covers the first levels and the curve start x factor^(level - 1) the rest. With a
// list of 5, 8, a start of 10 and a factor of 2, level 2 gives 8 and level 3 gives 10 x 2^2 = 40.
BigDecimal MachineBalance::CalculateBalance(std::int32_t level, const std::vector<std::int64_t>& fixed,
                                            std::int64_t start, float factor)
{
    // Handled first, as the curve would give start / factor at level 0 instead of zero.
    if (level == 0)
        return BigDecimal();
    if (level >= 1 && static_cast<std::size_t>(level) <= fixed.size())
        return BigDecimal(fixed[static_cast<std::size_t>(level - 1)]);
    // The curve always starts from the start value, whatever the fixed list holds.
    return BigDecimal::CeilSmall(BigDecimal(start) *
                                 BigDecimal::Pow(static_cast<double>(factor), static_cast<double>(level) - 1.0));
}

// The base value for the level; bonuses from the profit thresholds are not included.
BigDecimal MachineBalance::Income(std::int32_t level) const
{
    return CalculateBalance(level, _hardcodedIncome, _startIncome, INCOME_FACTOR);
}

// Level 0 gives zero here, as the unlock price is kept apart from this curve.
BigDecimal MachineBalance::UpgradePrice(std::int32_t level) const
{
    return CalculateBalance(level, _hardcodedUpgradesCost, _startUpgradePrice, UPGRADE_PRICE_FACTOR);
}

// True at the listed level itself, not at the levels after it.
bool MachineBalance::IsMachineBonus(std::int32_t level) const
{
    return std::find(_newGradesOpenLevel.begin(), _newGradesOpenLevel.end(), level) != _newGradesOpenLevel.end();
}

// Searches the whole list, including the first and last thresholds that Validate refuses as
// maxLevel.
bool MachineBalance::IsProfitBonus(std::int32_t level) const
{
    return std::find(_profitUpdateLevels.begin(), _profitUpdateLevels.end(), level) != _profitUpdateLevels.end();
}

MachineBalance::StarsInfo MachineBalance::GetStarsProgress(std::int32_t level) const
{
    const auto& t = _profitUpdateLevels;
    // Finds the first threshold strictly above the level, so reaching one starts the next span at
    // 0. With thresholds 0, 10, 25, level 10 gives progress 0 and level 16 gives 6 / 15 = 0.4.
    const auto next = std::upper_bound(t.begin(), t.end(), level);
    // A level at or past the last threshold has no span to measure, so it throws instead of
    // reading past the end.
    if (next == t.end())
        throw std::out_of_range(fmt::format("MachineBalance: no star threshold above level {}", level));
    const auto nextIndex = static_cast<std::int32_t>(next - t.begin());
    // Below the first threshold nextIndex is 0, and the clamp keeps the lookup from using index
    // -1.
    const std::int32_t i = std::max(nextIndex - 1, 0);
    const std::int32_t prev = t[static_cast<std::size_t>(i)];

    StarsInfo stars;
    // Below the first threshold there is no span to divide by: nothing is filled yet.
    stars.StarsProgress = level < 0 ? 0.0f : static_cast<float>(level - prev) / static_cast<float>(*next - prev);
    const auto maxAt = std::find(t.begin(), t.end(), _maxLevel);
    // Entry 0 comes before the first star, so an index in the list is also a number of stars: m
    // for maxLevel, i for the current level.
    const std::int32_t m = maxAt == t.end() ? -1 : static_cast<std::int32_t>(maxAt - t.begin());
    // Green stars begin at the sixth and count anew from one. With m = 8, i = 5 shows 5 of 5
    // ordinary stars, and i = 6 shows 1 of 3 green ones.
    stars.IsGreenStars = m > 5 && i > 5;
    if (stars.IsGreenStars)
    {
        stars.StarsCount = m - 5;
        stars.FilledStarsCount = i - 5;
    }
    else
    {
        // Ordinary stars stop at five even when maxLevel lies further on; with m = 4 and i = 2 the
        // row is 2 of 4.
        stars.StarsCount = m < 6 ? m : 5;
        stars.FilledStarsCount = i;
    }
    return stars;
}
} // namespace Data
