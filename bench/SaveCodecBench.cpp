/*
 * Times two layers of saving on their own, in memory: SaveDocument turns a time and a set of
 * records into a document and back, and SaveFileCodec turns that document into file content and
 * back. One fixture supplies the same records to all four benchmarks, so their figures can be
 * compared. Inputs are prepared before the timing loop, which leaves one step inside it. The
 * decode and parse runs take their input from the matching encode and write, so they measure
 * well-formed data only.
 */
#include "Core/Level/SaveDocument.h"
#include "Core/Level/SaveFileCodec.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

using Core::Level::SaveDocument;
using Core::Level::SaveFileCodec;
using nlohmann::ordered_json;

namespace
{
ordered_json Record(const std::string& type, ordered_json fields)
{
    // ordered_json keeps insertion order, so starting from the marker and merging the fields in
    // afterwards puts $type first in the record.
    ordered_json record = {{"$type", type}};
    record.update(fields);
    return record;
}

std::string Boost(const char* button, const char* popup)
{
    // The leading std::string makes the chain compile, since two char pointers cannot be added.
    // Only the button and popup names differ between the boost records.
    return std::string("Core.Level.BoostManager`2+SaveData[[UI.") + button + ", UI],[UI." + popup + ", UI]], Core";
}

// A player well into a level: every record of the game, a long wallet and an inventory of eight items, about 2 KB.
ordered_json MidGameData()
{
    ordered_json inventory = ordered_json::array();
    // Adding 10 to i keeps the ending at two digits, 10 to 17, so the eight Guids differ but have
    // equal length.
    for (int i = 0; i < 8; ++i)
        inventory.push_back({{"Name", i % 2 == 0 ? "CowboyHat" : "GoldenScoop"},
                             {"Guid", "3f2c9a1e-7b4d-4c1a-9e0f-5d6b7a8c9d" + std::to_string(10 + i)}});
    ordered_json data = ordered_json::object();
    data["Core.Level.SeatsManager"] = Record("Core.Level.SeatsManager+SaveData, Core", {{"UnlockedSeatsCount", 8}});
    data["Core.Level.CashiersManager"] = Record("Core.Level.CashiersManager+SaveData, Core", {{"CashiersCount", 4}});
    data["Core.Level.MachinesManager"] =
        Record("Core.Level.MachinesManager+SaveData, Core", {{"MachineLevels", {120, 85, 40, 12, 1, 0, 0, 0, 0, 0}}});
    data["Core.Level.GlobalUpgradesManager"] =
        Record("Core.Level.GlobalUpgradesManager+SaveData, Core",
               {{"PurchasedUpgrades", {"Seats1", "Seats2", "Cashier1", "Income1", "Income2", "ProduceTime1"}}});
    // A braced list whose elements are all pairs starting with a string becomes a JSON object; the
    // plain lists of levels and upgrades above become arrays. The mantissa is text because its 25
    // digits do not fit a 64-bit integer.
    data["Data.Currency"] = Record("Data.Currency+SaveData, Data",
                                   {{"SoftCurrency", {{"Mantissa", "1234567890123456789012345"}, {"Exponent", 12}}}});
    data["Core.Level.IncomeBoostManager"] =
        Record(Boost("IncomeBoostButton", "IncomeBoostPopup"), {{"BoostEndTime", 638400012345678901}});
    data["Core.Level.CashierBoostManager"] =
        Record(Boost("CashierBoostButton", "CashierBoostPopup"), {{"BoostEndTime", 0}});
    data["Core.Level.MachineBoostManager"] =
        Record(Boost("MachinesBoostButton", "MachinesBoostPopup"), {{"BoostEndTime", 638400012345000000}});
    data["Core.Level.InvestorManager"] = Record("Core.Level.InvestorManager+SaveData, Core", {{"IsFree", false}});
    data["Core.Level.OfflineIncomeManager"] =
        Record("Core.Level.OfflineIncomeManager+SaveData, Core", {{"LeaveTime", 638400000000000000}});
    // The nullptr is written as a JSON null, so the Hand key stays in the record.
    data["Core.Level.EquipManager"] = Record("Core.Level.EquipManager+SaveData, Core",
                                             {{"Hat", "CowboyHat"}, {"Hand", nullptr}, {"Inventory", inventory}});
    data["Core.Level.LootBoxesManager"] = Record("Core.Level.LootBoxesManager+SaveData, Core", {{"LootBoxesCount", 3}});
    data["Core.Level.Tutorial.TutorialManager"] =
        Record("Core.Level.Tutorial.TutorialManager+SaveData, Core", {{"CurrentStep", 8}, {"BoxesLeft", 0}});
    return data;
}

void BM_SaveEncode(benchmark::State& state)
{
    const std::string document = SaveDocument::Write(638400000000000000, MidGameData());
    const SaveFileCodec codec;
    for (auto _ : state)
        benchmark::DoNotOptimize(codec.Encode(document));
    state.counters["document_bytes"] = static_cast<double>(document.size());
}
BENCHMARK(BM_SaveEncode);

void BM_SaveDecode(benchmark::State& state)
{
    const SaveFileCodec codec;
    const std::string content = codec.Encode(SaveDocument::Write(638400000000000000, MidGameData()));
    for (auto _ : state)
        benchmark::DoNotOptimize(codec.Decode(content));
    state.counters["file_bytes"] = static_cast<double>(content.size());
}
BENCHMARK(BM_SaveDecode);

void BM_SaveDocumentWrite(benchmark::State& state)
{
    // Built outside the loop, so the cost of making the records is not counted as writing.
    const ordered_json data = MidGameData();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveDocument::Write(638400000000000000, data));
}
BENCHMARK(BM_SaveDocumentWrite);

void BM_SaveDocumentParse(benchmark::State& state)
{
    const std::string document = SaveDocument::Write(638400000000000000, MidGameData());
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveDocument::Parse(document));
}
BENCHMARK(BM_SaveDocumentParse);
} // namespace
