/*
 * Holds the figures of a run and prints them as text or as one JSON object. The runner fills the
 * public fields, partly through TakeFrom, and then calls one of the two writers; each passes the
 * same output on to the advertising part, the boost part and its own loop helper. The JSON keeps
 * its keys in the order they are assigned, so moving a line changes the output. A figure that did
 * not occur is null in the JSON, and is left out or put in words in the text.
 */
#include "petshop-sim/SimReport.h"

#include "petshop-sim/ShopStats.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace Sim
{
namespace
{
// Gives "[3, 1, 0]", or "[]" for a shop without machines.
std::string List(const std::vector<std::int32_t>& values)
{
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        if (i != 0)
            text += ", ";
        text += std::to_string(values[i]);
    }
    return text + "]";
}

// Every digit, in plain decimal ("1234500", "-0.25"), for scripts that compare amounts exactly.
std::string Exact(const Data::BigDecimal& value)
{
    // The amount is the mantissa times ten to the exponent: 12345 with exponent 2 becomes
    // "1234500". The sign comes off first, so that the length counts digits alone and the zeros go
    // in the right place, and it is put back at the end.
    std::string digits = value.Mantissa().get_str();
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative)
        digits.erase(0, 1);
    const std::int32_t exponent = value.Exponent();
    // Without this, a zero with exponent 3 would print as "0000".
    if (digits == "0")
        return "0";
    if (exponent >= 0)
        digits.append(static_cast<std::size_t>(exponent), '0');
    else
    {
        // Widened before the sign is turned, because the smallest 32-bit value has no positive
        // counterpart.
        const std::size_t decimals = static_cast<std::size_t>(-static_cast<std::int64_t>(exponent));
        // Pads until one digit is left before the point. Mantissa 25 with exponent -3 has 3
        // decimals and 2 digits, so 2 zeros go in front, "0025", and the point makes it "0.025".
        if (digits.size() <= decimals)
            digits.insert(0, decimals - digits.size() + 1, '0');
        digits.insert(digits.size() - decimals, 1, '.');
    }
    return negative ? "-" + digits : digits;
}

// Indexed by the position in ItemsByRarity, so both must keep the same order, and the JSON loop
// needs a name here for every entry there.
constexpr const char* RARITIES[] = {"Common", "Rare", "Epic"};

// A default-made JSON value is null, so the key stays in the output when nothing is worn.
nlohmann::ordered_json NameOrNull(const std::optional<std::string>& name)
{
    return name ? nlohmann::ordered_json(*name) : nlohmann::ordered_json();
}

// Two decimals are plenty and keep the text the same on every machine.
double Rounded(double value) { return std::round(value * 100.0) / 100.0; }
} // namespace

// Stores each amount twice from the same source, once as shown in the game and once with every
// digit. It overwrites what the fields held, so totals for the whole run must be set after it.
void SimReport::TakeFrom(const ShopStats& stats)
{
    Balance = stats.Balance().ToString();
    Earned = stats.Earned().ToString();
    TotalIncome = stats.TotalIncome().ToString();
    BalanceExact = Exact(stats.Balance());
    EarnedExact = Exact(stats.Earned());
    TotalIncomeExact = Exact(stats.TotalIncome());
    CustomersServed = stats.CustomersServed();
    PetsSold = stats.PetsSold();
    MachineLevels = stats.MachineLevels();
    MachineMaxLevels = stats.MachineMaxLevels();
}

void SimReport::SetEarned(const Data::BigDecimal& earned)
{
    Earned = earned.ToString();
    EarnedExact = Exact(earned);
}

double SimReport::FramesPerSecond() const
{
    // A report with no measured time gives 0 instead of dividing by zero.
    return WallSeconds > 0.0 ? static_cast<double>(Frames) / WallSeconds : 0.0;
}

// The widths are minimums that line up the columns; a longer value, such as minute 10080, widens
// its own row and is not cut.
std::string SimReport::TimelineLine(int minute, const ShopStats& stats)
{
    return fmt::format("minute {:>4}  balance {:>7}  earned {:>7}  income {:>7}  machines {}  served {}", minute,
                       stats.Balance().ToString(), stats.Earned().ToString(), stats.TotalIncome().ToString(),
                       List(stats.MachineLevels()), stats.CustomersServed());
}

void SimReport::WriteText(std::ostream& out) const
{
    out << fmt::format("level {}, {} game minutes, seed {}\n", Level, Minutes, Seed);
    out << fmt::format("balance {}, earned {}, income per round of pets {}\n", Balance, Earned, TotalIncome);
    out << fmt::format("customers served {}, pets sold {}\n", CustomersServed, PetsSold);
    out << fmt::format("machine levels {} of {}\n", List(MachineLevels), List(MachineMaxLevels));
    if (AllMachinesMaxAtMinute)
        out << fmt::format("all machines at their maximum at minute {}\n", Rounded(*AllMachinesMaxAtMinute));
    else
        out << "not every machine reached its maximum\n";
    Ads.WriteText(out);
    Boosts.WriteText(out);
    WriteLoopText(out);
    out << fmt::format("bot: {} taps ({} on the panel's button), {} drags\n", Taps, ButtonTaps, Drags);
    out << fmt::format("{} frames in {:.3f} s of wall time: {:.0f} frames/s\n", Frames, WallSeconds, FramesPerSecond());
}

void SimReport::WriteJson(std::ostream& out) const
{
    nlohmann::ordered_json json;
    json["level"] = Level;
    json["minutes"] = Minutes;
    json["seed"] = Seed;
    json["balance"] = Balance;
    json["balance_exact"] = BalanceExact;
    json["earned"] = Earned;
    json["earned_exact"] = EarnedExact;
    json["total_income"] = TotalIncome;
    json["total_income_exact"] = TotalIncomeExact;
    json["customers_served"] = CustomersServed;
    json["pets_sold"] = PetsSold;
    json["machine_levels"] = MachineLevels;
    json["machine_max_levels"] = MachineMaxLevels;
    // Both arms must have one type, hence the explicit empty value, which is written as null.
    json["all_machines_max_at_minute"] =
        AllMachinesMaxAtMinute ? nlohmann::ordered_json(Rounded(*AllMachinesMaxAtMinute)) : nlohmann::ordered_json();
    // Both parts add their keys straight to this object, so their names must not repeat any used
    // here.
    Ads.AddTo(json);
    Boosts.AddTo(json);
    json["taps"] = Taps;
    json["button_taps"] = ButtonTaps;
    json["drags"] = Drags;
    WriteLoopJson(json);
    json["frames"] = Frames;
    // Milliseconds are kept. This figure and the next come from the real clock and differ between
    // runs with the same seed.
    json["wall_seconds"] = std::round(WallSeconds * 1000.0) / 1000.0;
    json["frames_per_second"] = std::round(FramesPerSecond());
    out << json.dump() << '\n';
}

void SimReport::WriteLoopText(std::ostream& out) const
{
    out << fmt::format("store-wide upgrades bought {}, loot boxes {}\n", UpgradesBought, LootBoxes);
    for (std::size_t i = 0; i < RenovatedAtMinutes.size(); ++i)
        out << fmt::format("renovated at minute {}\n", Rounded(RenovatedAtMinutes[i]));
    // Without a renovation the level is the one named in the first line, so the text leaves it
    // out; the JSON gives it either way.
    if (!RenovatedAtMinutes.empty())
        out << fmt::format("level reached {}\n", LevelReached);
    if (LongestPurchaseWait)
        out << fmt::format("longest wait between purchases after a level's first ten minutes: {} min\n",
                           Rounded(*LongestPurchaseWait));
    out << fmt::format("loot boxes opened {}; items owned: {} {}, {} {}, {} {}; wearing {} and {}\n", LootBoxesOpened,
                       RARITIES[0], ItemsByRarity[0], RARITIES[1], ItemsByRarity[1], RARITIES[2], ItemsByRarity[2],
                       WornHat ? "the " + *WornHat : "no hat", WornHand ? "the " + *WornHand : "nothing in hand");
    // Steps that did not end in this run are passed over, but i still counts them, so the numbers
    // printed are the steps' own.
    for (std::size_t i = 0; i < TutorialStepAtMinute.size(); ++i)
        if (TutorialStepAtMinute[i])
            out << fmt::format("tutorial step {} ended at minute {}\n", i, Rounded(*TutorialStepAtMinute[i]));
}

void SimReport::WriteLoopJson(nlohmann::ordered_json& json) const
{
    json["upgrades_bought"] = UpgradesBought;
    // Made an array from the start: a plain empty value would print as null rather than [] when
    // there was no renovation.
    nlohmann::ordered_json renovated = nlohmann::ordered_json::array();
    for (const double minute : RenovatedAtMinutes)
        renovated.push_back(Rounded(minute));
    json["renovated_at_minutes"] = renovated;
    json["level_reached"] = LevelReached;
    json["loot_boxes"] = LootBoxes;
    json["longest_purchase_wait_minutes"] =
        LongestPurchaseWait ? nlohmann::ordered_json(Rounded(*LongestPurchaseWait)) : nlohmann::ordered_json();
    json["loot_boxes_opened"] = LootBoxesOpened;
    nlohmann::ordered_json byRarity = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < ItemsByRarity.size(); ++i)
        byRarity[RARITIES[i]] = ItemsByRarity[i];
    json["items_by_rarity"] = byRarity;
    // Pairs that begin with a string are read by the library as an object, so this gives {"hat":
    // ..., "hand": ...}.
    json["worn"] = {{"hat", NameOrNull(WornHat)}, {"hand", NameOrNull(WornHand)}};
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    // A step that did not end here is added as null, so that an entry's position remains its step
    // number.
    for (const std::optional<double>& minute : TutorialStepAtMinute)
        steps.push_back(minute ? nlohmann::ordered_json(Rounded(*minute)) : nlohmann::ordered_json());
    json["tutorial_step_at_minute"] = steps;
}
} // namespace Sim
