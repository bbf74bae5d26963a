/*
 * Checks that a wallet keeps an exact balance through incomes, purchases and loads, and that
 * SoftChanged is raised when that balance moves. The fixture's cases share a wallet with a
 * recording listener attached from the start, so each raise can be compared with an expected list.
 * The CurrencyPending cases instead use wallets with no listener, or with one that takes a
 * SoftBalance, and compare every result with a total summed directly in BigDecimal. Saves are
 * followed both as records and as JSON read back through the registry.
 */
#include "Data/Currency.h"
#include "Data/SaveDataError.h"
#include "Data/SaveDataRegistry.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/Caught.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Data::BigDecimal;
using Data::Currency;

namespace
{
// A wallet holding a balance, with every SoftChanged value it raised after that.
class CurrencyTest : public ::testing::Test
{
protected:
    // Adds to the current balance instead of replacing it, so a caller that wants a fixed balance
    // passes the difference from Wallet.Soft(). The raise this causes is dropped, which leaves
    // Raised with only what the test itself does.
    void Hold(const BigDecimal& balance)
    {
        Wallet.Add(balance);
        Raised.clear();
    }

    // The order of these members matters: the subscription is built last and destroyed first, so
    // its handler can't outlive the vector it pushes into or the wallet it listens to.
    Currency Wallet;
    std::vector<BigDecimal> Raised;
    Engine::Subscription Listening =
        Wallet.SoftChanged.SubscribeScoped([this](const BigDecimal& v) { Raised.push_back(v); });
};

// The balance is mantissa times ten to the exponent, so "15" and 2 stand for 1500. Callers pass
// get() of the temporary result, and the record dies at the end of that statement.
std::unique_ptr<Currency::SaveData> Record(const char* mantissa, std::int32_t exponent)
{
    auto record = std::make_unique<Currency::SaveData>();
    record->SoftCurrency = BigDecimal::SaveData(mantissa, exponent);
    return record;
}
} // namespace

TEST_F(CurrencyTest, ANewWalletIsEmptyAndClearable)
{
    EXPECT_EQ(Wallet.Soft(), BigDecimal());
    EXPECT_TRUE(Wallet.IsClearable());
}

TEST_F(CurrencyTest, AddRaisesTheNewBalanceAndIgnoresNothingOrLess)
{
    Hold(BigDecimal(1000));
    Wallet.Add(BigDecimal(0));
    Wallet.Add(BigDecimal(-5));
    EXPECT_TRUE(Raised.empty());
    Wallet.Add(BigDecimal(5));
    EXPECT_EQ(Raised, std::vector<BigDecimal>{BigDecimal(1005)});
    // The text is shortened, 1005 reads as 1k, so the exact amount is checked through the raised
    // value above.
    EXPECT_EQ(Wallet.Soft().ToString(), "1k");
}

TEST_F(CurrencyTest, TryToSpendSpendsOnlyWhatTheBalanceCovers)
{
    struct Case
    {
        BigDecimal Spend;
        bool Spent;
        BigDecimal After;
    };
    // Success and change are separate: a price of 0 succeeds without moving the balance, while -1
    // is refused, since subtracting it would add money.
    const std::vector<Case> cases = {
        {BigDecimal(1000), true, BigDecimal()},     {BigDecimal(1001), false, BigDecimal(1000)},
        {BigDecimal(0.5), true, BigDecimal(999.5)}, {BigDecimal(-1), false, BigDecimal(1000)},
        {BigDecimal(0), true, BigDecimal(1000)},
    };
    for (const Case& c : cases)
    {
        // Tops the wallet back up to 1000 after the previous case. After the 0.5 purchase it holds
        // 999.5 and gains 0.5; after a refusal the difference is 0, which Add ignores.
        Hold(BigDecimal(1000) - Wallet.Soft());
        EXPECT_EQ(Wallet.TryToSpend(c.Spend), c.Spent) << c.Spend.ToString();
        EXPECT_EQ(Wallet.Soft(), c.After) << c.Spend.ToString();
        // The event fires exactly when the balance moved.
        const std::vector<BigDecimal> expected =
            c.After == BigDecimal(1000) ? std::vector<BigDecimal>{} : std::vector<BigDecimal>{c.After};
        EXPECT_EQ(Raised, expected) << c.Spend.ToString();
    }
}

TEST_F(CurrencyTest, SerializeWritesTheBalanceRecord)
{
    Hold(BigDecimal(1500));
    const std::unique_ptr<Data::ISaveData> saved = Wallet.Serialize();
    const auto* record = dynamic_cast<const Currency::SaveData*>(saved.get());
    ASSERT_NE(record, nullptr);
    // Trailing zeros move from the mantissa into the exponent, so 1500 is stored as 15 and 2.
    EXPECT_EQ(record->SoftCurrency.Mantissa, "15");
    EXPECT_EQ(record->SoftCurrency.Exponent, 2);

    Currency restored;
    restored.Deserialize(saved.get());
    EXPECT_EQ(restored.Soft(), BigDecimal(1500));
}

TEST_F(CurrencyTest, DeserializeRaisesOnlyWhenTheBalanceChanges)
{
    Hold(BigDecimal(1500));
    Wallet.Deserialize(Record("15", 2).get());
    EXPECT_TRUE(Raised.empty());
    // A load may set a negative balance, here -25 times 100, although Add ignores negative
    // amounts.
    Wallet.Deserialize(Record("-25", 2).get());
    EXPECT_EQ(Raised, std::vector<BigDecimal>{BigDecimal(-2500)});
}

TEST_F(CurrencyTest, AMissingOrForeignRecordEmptiesTheWallet)
{
    struct OtherRecord : Data::ISaveData
    {
        void WriteJson(nlohmann::ordered_json&) const override {}
    };
    const OtherRecord other;
    // The casts give both elements one type, which the braced list needs for the loop to compile.
    for (const Data::ISaveData* record :
         {static_cast<const Data::ISaveData*>(nullptr), static_cast<const Data::ISaveData*>(&other)})
    {
        // The first round leaves the wallet at 0, so it is filled to 7 again; otherwise the second
        // load would change nothing and raise nothing.
        Hold(BigDecimal(7) - Wallet.Soft());
        Wallet.Deserialize(record);
        EXPECT_EQ(Wallet.Soft(), BigDecimal());
        EXPECT_EQ(Raised, std::vector<BigDecimal>{BigDecimal()});
    }
}

TEST_F(CurrencyTest, ADamagedRecordThrowsAndKeepsTheBalance)
{
    Hold(BigDecimal(42));
    // The exception must come before any change: the old 42 stays and listeners hear nothing.
    EXPECT_THROW(Wallet.Deserialize(Record("4x2", 0).get()), std::invalid_argument);
    EXPECT_EQ(Wallet.Soft(), BigDecimal(42));
    EXPECT_TRUE(Raised.empty());
}

TEST_F(CurrencyTest, AHandlerThatSpendsLeavesLaterHandlersTheLiveBalance)
{
    Hold(BigDecimal(100));
    std::vector<BigDecimal> seenLater;
    bool spent = false;
    Currency& wallet = Wallet;
    // Subscribed before the recorder, so the purchase happens while the recorder still waits for
    // the outer raise. Add makes 110, the purchase leaves 80, and the recorder gets 80 twice,
    // never the outdated 110.
    Wallet.SoftChanged.Subscribe(
        [&](const BigDecimal&)
        {
            if (!spent)
            {
                // Set before the purchase because TryToSpend raises the event again and re-enters
                // this handler; set afterwards, it would let the handler spend again.
                spent = true;
                wallet.TryToSpend(BigDecimal(30));
            }
        });
    Wallet.SoftChanged.Subscribe([&](const BigDecimal& v) { seenLater.push_back(v); });
    Wallet.Add(BigDecimal(10));
    EXPECT_EQ(Wallet.Soft(), BigDecimal(80));
    // The nested change reached it first; the outer raise then shows it the same newest balance.
    EXPECT_EQ(seenLater, (std::vector<BigDecimal>{BigDecimal(80), BigDecimal(80)}));
}

TEST_F(CurrencyTest, TheRecordIsWrittenAsJsonAndReadBackThroughTheGamesRegistry)
{
    Wallet.Deserialize(Record("15", 2).get());
    const std::unique_ptr<Data::ISaveData> saved = Wallet.Serialize();
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // The type name goes in first and WriteJson adds the record's fields after it. ordered_json
    // keeps insertion order, which the exact string below relies on.
    object["$type"] = saved->TypeName();
    saved->WriteJson(object);
    EXPECT_EQ(Wallet.SaveKey(), "Data.Currency");
    EXPECT_EQ(object.dump(),
              R"({"$type":"Data.Currency+SaveData, Data","SoftCurrency":{"Mantissa":"15","Exponent":2}})");

    const std::unique_ptr<Data::ISaveData> read = Data::SaveDataRegistry::Shared().Read(object);
    Currency restored;
    restored.Deserialize(read.get());
    // A record of another type would have emptied the wallet, so 1500 also shows that the registry
    // gave back the right type.
    EXPECT_EQ(restored.Soft(), BigDecimal(1500));
}

TEST_F(CurrencyTest, ARecordWithFieldsOfTheWrongKindNamesTheField)
{
    struct Case
    {
        const char* record;
        const char* path;
    };
    // The exponent 2147483648 is one more than a signed 32-bit integer can hold, and 1.5 is not
    // whole. A mantissa must be text, so the bare number 15 is refused where "15" is accepted.
    const Case cases[] = {
        {R"({"SoftCurrency":[]})", "/SoftCurrency"},
        {R"({"SoftCurrency":{"Mantissa":15,"Exponent":2}})", "/SoftCurrency/Mantissa"},
        {R"({"SoftCurrency":{"Mantissa":"15","Exponent":2147483648}})", "/SoftCurrency/Exponent"},
        {R"({"SoftCurrency":{"Mantissa":"15","Exponent":1.5}})", "/SoftCurrency/Exponent"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.record);
        const auto error = TestSupport::Caught<Data::SaveDataError>(
            [&] { Currency::SaveData::FromJson(nlohmann::ordered_json::parse(c.record)); });
        // Stops the test here when nothing was thrown, because the next line dereferences the
        // error.
        ASSERT_TRUE(error) << "read";
        EXPECT_EQ(error->Path(), c.path);
    }
    // Absent fields keep their defaults: an empty record is an empty wallet.
    const Currency::SaveData empty = Currency::SaveData::FromJson(nlohmann::ordered_json::object());
    EXPECT_EQ(BigDecimal::Deserialize(&empty.SoftCurrency), BigDecimal());
}

// Without listeners the wallet sums incomes apart from a long balance; every exact read (the
// balance, a purchase, a save) and every later listener must see the folded sum.
TEST(CurrencyPending, AWalletNobodyListensToStillReadsAndSpendsExactly)
{
    // A 561-digit mantissa with three decimals. The incomes reach far up into it, yet its last
    // digit, 3 thousandths, must survive every sum.
    const BigDecimal start(mpz_class(std::string(560, '7') + "3", 10), -3);
    const std::vector<BigDecimal> incomes = {BigDecimal(mpz_class("123456789012345678901234567"), 500), BigDecimal(2.5),
                                             BigDecimal(mpz_class(9), 530)};
    BigDecimal total = start;
    for (const BigDecimal& income : incomes)
        total += income;
    // One unit in the last decimal place of the balance, 0.001, so adding it to the total gives a
    // price that is only just too high.
    const BigDecimal finest(mpz_class(1), -3);

    // Builds a new wallet for each check, so that every read or purchase is the first one after
    // the incomes and can't profit from a sum that an earlier read made.
    const auto fresh = [&]
    {
        auto wallet = std::make_unique<Currency>();
        wallet->Deserialize(Record(start.Mantissa().get_str().c_str(), start.Exponent()).get());
        for (const BigDecimal& income : incomes)
            wallet->Add(income);
        return wallet;
    };
    EXPECT_EQ(fresh()->Soft(), total);
    const std::unique_ptr<Data::ISaveData> saved = fresh()->Serialize();
    EXPECT_EQ(dynamic_cast<const Currency::SaveData&>(*saved).SoftCurrency.Mantissa, total.Mantissa().get_str());

    struct Case
    {
        BigDecimal Spend;
        bool Spent;
    };
    // In order: just too dear, the whole balance, one small income of 2.5, and the loaded balance,
    // which leaves exactly the incomes.
    for (const Case& c : {Case{total + finest, false}, Case{total, true}, Case{incomes[1], true}, Case{start, true}})
    {
        const auto wallet = fresh();
        EXPECT_EQ(wallet->TryToSpend(c.Spend), c.Spent) << c.Spend.ToString();
        EXPECT_EQ(wallet->Soft(), c.Spent ? total - c.Spend : total) << c.Spend.ToString();
    }

    // A listener that comes later hears the whole balance, and a load of the same balance is no change.
    const auto wallet = fresh();
    std::vector<BigDecimal> raised;
    const Engine::Subscription listening =
        wallet->SoftChanged.SubscribeScoped([&](const BigDecimal& v) { raised.push_back(v); });
    wallet->Deserialize(Record(total.Mantissa().get_str().c_str(), total.Exponent()).get());
    EXPECT_TRUE(raised.empty());
    // The smallest step on top of the long total: a rounded sum would lose it.
    wallet->Add(finest);
    EXPECT_EQ(raised, std::vector<BigDecimal>{total + finest});
}

// Listeners that take the balance as a SoftBalance compare it with prices while incomes wait
// unsummed; what they decide, and what they read, is what the exact sum gives.
TEST(CurrencyPending, ListenersCompareTheBalanceExactlyBeforeItIsSummed)
{
    const BigDecimal start(mpz_class(std::string(560, '4') + "1", 10), -3);
    const BigDecimal income(mpz_class("98765432109876543210987"), 480);
    const BigDecimal finest(mpz_class(1), -3);
    Currency wallet;
    wallet.Deserialize(Record(start.Mantissa().get_str().c_str(), start.Exponent()).get());
    BigDecimal total = start;
    for (int i = 0; i < 3; ++i)
    {
        total += income;
        // Prices a hair either side of the new balance, and the balance itself.
        const std::vector<BigDecimal> prices = {total - finest, total, total + finest, income,
                                                start + income * BigDecimal(4)};
        // Packs three comparisons into one number per price. With CompareTo giving 1, 0 or -1, a
        // price below the balance yields 111, an equal one 10 and a higher one -1. The five prices
        // should give 111, 10, -1, 111, -1 in each round, as start plus four incomes stays above
        // even the third balance.
        std::vector<int> decided;
        // Lives for one round only, so each Add is heard by a single listener with that round's
        // prices.
        const Engine::Subscription listening = wallet.SoftChanged.SubscribeScoped(
            [&](const Data::SoftBalance& balance)
            {
                for (const BigDecimal& price : prices)
                    decided.push_back(balance.CompareTo(price) + (balance >= price ? 10 : 0) +
                                      (price < balance ? 100 : 0));
            });
        wallet.Add(income);
        std::vector<int> expected;
        for (const BigDecimal& price : prices)
            expected.push_back(total.CompareTo(price) + (total >= price ? 10 : 0) + (price < total ? 100 : 0));
        EXPECT_EQ(decided, expected) << "income " << i;
    }
    EXPECT_EQ(wallet.Balance().Value(), total);
    EXPECT_EQ(wallet.Balance().ToString(), total.ToString());

    // Purchases against a balance with incomes pending (its only listener compares): a price of 0
    // changes nothing, and a price of exactly the pending incomes is a change like any other.
    Currency pending;
    // Counts two kinds of raise in one number: 1 for a balance above zero, 100 for any other.
    int raises = 0;
    const Engine::Subscription comparing = pending.SoftChanged.SubscribeScoped(
        [&](const Data::SoftBalance& balance) { raises += balance > BigDecimal() ? 1 : 100; });
    pending.Add(income);
    pending.Add(income);
    EXPECT_TRUE(pending.TryToSpend(BigDecimal()));
    EXPECT_EQ(raises, 2);
    // Two incomes are held, so this leaves one and brings the count to 3. The next price is 0.001
    // too high and raises nothing; the last purchase reaches zero and adds 100, giving 103.
    EXPECT_TRUE(pending.TryToSpend(income));
    EXPECT_EQ(raises, 3);
    EXPECT_FALSE(pending.TryToSpend(income + finest));
    EXPECT_TRUE(pending.TryToSpend(income));
    EXPECT_EQ(raises, 103) << "the last purchase empties the wallet";
    EXPECT_TRUE(pending.Soft().IsZero());
    // A plain amount reads as a balance too.
    const Data::SoftBalance plain(total);
    EXPECT_EQ(plain.CompareTo(total), 0);
    // Equal addresses mean the amount is referred to, not copied, so total has to outlive plain.
    EXPECT_EQ(&plain.Value(), &total);
}
