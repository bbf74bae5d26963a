#include "Data/LeadingBits.h"
#include "Data/BigDecimal.h"
#include "Data/Currency.h"
#include "Engine/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Data::BigDecimal;
using Data::LeadingBits;

namespace
{
int Sign(const BigDecimal& v) { return v.Sign(); }

// Amounts of money's shapes: cents, whole amounts, late-game powers, a long balance, values a
// finest digit apart, and the power of ten each sits next to.
std::vector<BigDecimal> Amounts()
{
    const BigDecimal finest(mpz_class(1), -3);
    const BigDecimal longBalance(mpz_class(std::string(560, '7') + "3"), -3);
    const BigDecimal late(mpz_class("123456789012345678901234567"), 500);
    std::vector<BigDecimal> amounts = {BigDecimal(),
                                       finest,
                                       BigDecimal(0.5),
                                       BigDecimal(1),
                                       BigDecimal(7.125),
                                       BigDecimal(1000),
                                       BigDecimal(999.999),
                                       BigDecimal(mpz_class(1), 40),
                                       longBalance,
                                       late,
                                       BigDecimal(mpz_class(1), 2040),
                                       BigDecimal(mpz_class(1), -2040)};
    for (const BigDecimal& near : {BigDecimal(7.125), longBalance, late})
    {
        amounts.push_back(near + finest);
        amounts.push_back(near - finest);
    }
    return amounts;
}
} // namespace

// Whatever the leading bits decide is what the exact values say; they leave only near ties, and
// the amounts they cannot read (negative, exponents past the table), to the exact comparison.
// Read against a base power of ten, the same amounts moved some 3000 orders up or down, past the
// table, decide as often.
TEST(LeadingBits, ComparisonsTheyDecideAgreeWithTheExactValues)
{
    const std::vector<BigDecimal> amounts = Amounts();
    for (const std::int32_t base : {0, 3000, -2990})
    {
        const auto moved = [base](const BigDecimal& v) { return BigDecimal(v.Mantissa(), v.Exponent() + base); };
        const auto read = [&](const BigDecimal& v) { return LeadingBits::Of(moved(v), base); };
        int decided = 0;
        int decidedMagnitudes = 0;
        for (const BigDecimal& a : amounts)
        {
            for (const BigDecimal& b : amounts)
            {
                const int exact = Sign(a - b);
                const int fromTop = LeadingBits::Compare(read(a), read(b));
                ASSERT_TRUE(fromTop == 0 || fromTop == exact) << a.ToString() << " vs " << b.ToString() << " " << base;
                decided += fromTop != 0 ? 1 : 0;
                // The exact comparison's first look, on the magnitudes.
                if (!a.IsZero() && !b.IsZero())
                {
                    const mpz_class am = a.Mantissa();
                    const mpz_class bm = b.Mantissa();
                    const int byMagnitude = LeadingBits::CompareMagnitudes(am.get_mpz_t(), a.Exponent() + base,
                                                                           bm.get_mpz_t(), b.Exponent() + base);
                    ASSERT_TRUE(byMagnitude == 0 || byMagnitude == exact)
                        << a.ToString() << " vs " << b.ToString() << " " << base;
                    decidedMagnitudes += byMagnitude != 0 ? 1 : 0;
                }
                // The sum of two amounts against a third, as a wallet with pending incomes compares.
                for (const BigDecimal& c : amounts)
                {
                    LeadingBits sum = read(a);
                    sum += read(b);
                    const int bySum = LeadingBits::Compare(sum, read(c));
                    const int byOneRead = LeadingBits::Compare(LeadingBits::OfSum(moved(a), moved(b), base), read(c));
                    const int sumSign = Sign(a + b - c);
                    ASSERT_TRUE((bySum == 0 || bySum == sumSign) && (byOneRead == 0 || byOneRead == sumSign))
                        << a.ToString() << " + " << b.ToString() << " vs " << c.ToString() << " " << base;
                }
            }
        }
        // Only ties and neighbours a finest digit apart stay undecided.
        EXPECT_GT(decided, static_cast<int>(amounts.size() * amounts.size() * 3 / 4)) << base;
        EXPECT_GT(decidedMagnitudes, static_cast<int>((amounts.size() - 1) * (amounts.size() - 1) * 3 / 4)) << base;
    }

    const BigDecimal seven(7);
    EXPECT_EQ(LeadingBits::Compare(LeadingBits::Of(seven), LeadingBits::Of(seven)), 0);
    for (const BigDecimal& unreadable : {-seven, BigDecimal(mpz_class(1), 2048), BigDecimal(mpz_class(3), -5000)})
    {
        EXPECT_FALSE(LeadingBits::Of(unreadable).IsKnown()) << unreadable.Exponent();
        EXPECT_EQ(LeadingBits::Compare(LeadingBits::Of(unreadable), LeadingBits::Of(seven)), 0);
        LeadingBits sum = LeadingBits::Of(seven);
        sum += LeadingBits::Of(unreadable);
        EXPECT_FALSE(sum.IsKnown());
    }
    EXPECT_EQ(LeadingBits::Compare(LeadingBits(), LeadingBits::Of(BigDecimal(mpz_class(1), -2040))), -1);
}

// A wallet sums the leading bits of every income: over the refresh (some 65,000 incomes) and
// around purchases, every comparison a listener or a purchase makes is the exact one, prices a
// finest digit either side of the balance included.
TEST(LeadingBits, AWalletsComparisonsStayExactOverManyIncomes)
{
    Data::Currency wallet;
    Engine::Random random(11);
    const BigDecimal finest(mpz_class(1), -3);
    BigDecimal exact;
    BigDecimal price(50.0);
    int checks = 0;
    int wrong = 0;
    const Engine::Subscription listening = wallet.SoftChanged.SubscribeScoped(
        [&](const Data::SoftBalance& balance)
        {
            for (const BigDecimal& p : {price, exact - finest, exact + finest, exact})
            {
                ++checks;
                wrong += balance.CompareTo(p) != Sign(exact - p) ? 1 : 0;
            }
        });
    for (int step = 0; step < 70'000; ++step)
    {
        const BigDecimal income(random.Range(0.001f, 3.0f));
        exact += income;
        wallet.Add(income);
        if (step % 997 == 0)
        {
            const bool covered = exact >= price;
            if (covered)
                exact -= price;
            ASSERT_EQ(wallet.TryToSpend(price), covered) << step;
            price = price * BigDecimal(1.5);
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << checks;
    EXPECT_EQ(wallet.Soft(), exact);
    EXPECT_LT(wallet.Lead().Error(), 0x1p-30);
}
