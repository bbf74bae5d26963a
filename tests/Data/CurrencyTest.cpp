#include "Data/Currency.h"
#include "Support/BigDecimalPrinter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using Data::BigDecimal;
using Data::Currency;

namespace
{
// A wallet holding a balance, with every SoftChanged value it raised after that.
class CurrencyTest : public ::testing::Test
{
protected:
    void Hold(const BigDecimal& balance)
    {
        Wallet.Add(balance);
        Raised.clear();
    }

    Currency Wallet;
    std::vector<BigDecimal> Raised;
    Engine::Subscription Listening =
        Wallet.SoftChanged.SubscribeScoped([this](const BigDecimal& v) { Raised.push_back(v); });
};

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
    const std::vector<Case> cases = {
        {BigDecimal(1000), true, BigDecimal()},     {BigDecimal(1001), false, BigDecimal(1000)},
        {BigDecimal(0.5), true, BigDecimal(999.5)}, {BigDecimal(-1), false, BigDecimal(1000)},
        {BigDecimal(0), true, BigDecimal(1000)},
    };
    for (const Case& c : cases)
    {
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
    Wallet.Deserialize(Record("-25", 2).get());
    EXPECT_EQ(Raised, std::vector<BigDecimal>{BigDecimal(-2500)});
}

TEST_F(CurrencyTest, AMissingOrForeignRecordEmptiesTheWallet)
{
    struct OtherRecord : Data::ISaveData
    {
    };
    const OtherRecord other;
    for (const Data::ISaveData* record :
         {static_cast<const Data::ISaveData*>(nullptr), static_cast<const Data::ISaveData*>(&other)})
    {
        Hold(BigDecimal(7) - Wallet.Soft());
        Wallet.Deserialize(record);
        EXPECT_EQ(Wallet.Soft(), BigDecimal());
        EXPECT_EQ(Raised, std::vector<BigDecimal>{BigDecimal()});
    }
}

TEST_F(CurrencyTest, ADamagedRecordThrowsAndKeepsTheBalance)
{
    Hold(BigDecimal(42));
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
    Wallet.SoftChanged.Subscribe(
        [&](const BigDecimal&)
        {
            if (!spent)
            {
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
