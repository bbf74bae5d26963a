/*
 * Checks that a registry turns a JSON record into the class its $type marker names, and refuses a
 * record whose marker is missing, unknown or not a string. A class has to be added before Read can
 * build it. The last test turns from local registries to the shared one, which must hold the
 * wallet's class without any Add here.
 */
#include "Data/SaveDataRegistry.h"
#include "Data/Currency.h"
#include "Data/SaveDataError.h"

#include "Support/Caught.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

using Data::SaveDataError;
using Data::SaveDataRegistry;
using TestSupport::Caught;
using Json = nlohmann::ordered_json;

TEST(SaveDataRegistry, BuildsTheRecordItsMarkerNamesAndRefusesEveryOtherShape)
{
    SaveDataRegistry records;
    records.Add<Data::Currency::SaveData>();
    const auto record = records.Read(
        Json::parse(R"({"$type":"Data.Currency+SaveData, Data","SoftCurrency":{"Mantissa":"7","Exponent":3}})"));
    // Read hands the record back through a base type, so the cast is what proves which class was
    // built. A null here has to end the test, since the next lines go through the pointer.
    const auto* wallet = dynamic_cast<const Data::Currency::SaveData*>(record.get());
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->SoftCurrency.Mantissa, "7");
    EXPECT_EQ(wallet->SoftCurrency.Exponent, 3);

    struct Case
    {
        const char* record;
        const char* message;
    };
    const Case cases[] = {
        {R"({"$type":"Data.Wallet+SaveData, Data"})", "at /$type: unknown record class 'Data.Wallet+SaveData, Data'"},
        {R"({"$type":"data.currency+savedata, data"})", "unknown record class"}, // names are exact
        {R"({"SoftCurrency":{}})", "a record must name its class"},
        {R"({"$type":3})", "a record must name its class"},
        {R"([])", "a record must be an object"},
    };
    for (const Case& c : cases)
    {
        // The message is searched for as a part of what(), so a case may give only the words that
        // tell its refusal apart.
        const auto error = Caught<SaveDataError>([&] { records.Read(Json::parse(c.record)); });
        ASSERT_TRUE(error) << c.record;
        EXPECT_NE(std::string(error->what()).find(c.message), std::string::npos) << error->what();
    }
}

TEST(SaveDataRegistry, AMarkerIsTakenOnceAndTheGamesRegistryHoldsTheWallet)
{
    SaveDataRegistry records;
    records.Add<Data::Currency::SaveData>();
    EXPECT_THROW(records.Add<Data::Currency::SaveData>(), std::logic_error);
    EXPECT_THROW(records.Add("", nullptr), std::logic_error);
    EXPECT_TRUE(SaveDataRegistry::Shared().Contains(Data::Currency::SaveData::TYPE));
    // Markers are matched whole, so the leading part of one finds nothing.
    EXPECT_FALSE(SaveDataRegistry::Shared().Contains("Data.Currency"));
}
