#include "Data/BigDecimal.h"
#include "Data/Currency.h"
#include "MoneyWorkload.h"
#include "RawMoney.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using Data::BigDecimal;

namespace
{
// A long session, a few game hours: the income grows geometrically from 10 to about 1e555, so the
// wallet, which keeps the cents of its first incomes, grows to about 560 digits while every income
// stays one to three limbs long: a double from the floating-point formula (below 1e39) times an
// exact power of ten, as the multipliers of the late game give. A purchase whenever the wallet
// covers the price, which grows by 1.2 in the same form; the wallet's money text every 60th step.
constexpr int STEPS = 1'000'000;
const double GROWTH = std::pow(10.0, 554.0 / STEPS);
constexpr int MAX_POWER = 600;

// A late-game amount: a double below 1e39 times 10^Power.
struct Amount
{
    double Lead = 0.0;
    int Power = 0;

    void Grow(double factor)
    {
        Lead *= factor;
        if (Lead >= 1e39)
        {
            Lead /= 1e3;
            Power += 3;
        }
    }
};

class Powers
{
public:
    Powers()
    {
        for (int k = 0; k <= MAX_POWER; ++k)
            _tens.emplace_back(mpz_class(1), k);
    }

    BigDecimal Of(const Amount& amount) const
    {
        return BigDecimal(amount.Lead) * _tens[static_cast<std::size_t>(amount.Power)];
    }

private:
    std::vector<BigDecimal> _tens;
};

// The loop on the game's wallet.
[[gnu::noinline]] MoneyWorkload RunCurrency(const Powers& powers, Data::Currency& wallet)
{
    MoneyWorkload result;
    Amount income{10.0, 0};
    Amount priceAmount{100.0, 0};
    BigDecimal price = powers.Of(priceAmount);
    for (int step = 0; step < STEPS; ++step)
    {
        wallet.Add(powers.Of(income));
        income.Grow(GROWTH);
        if (wallet.TryToSpend(price))
        {
            priceAmount.Grow(1.2);
            price = powers.Of(priceAmount);
            ++result.Purchases;
        }
        if (step % 60 == 0)
            result.TextBytes += wallet.Soft().ToString().size();
    }
    return result;
}

// The same loop on a bare value, as a caller that keeps its own sum would write it.
[[gnu::noinline]] MoneyWorkload RunBigDecimal(const Powers& powers, BigDecimal& wallet)
{
    MoneyWorkload result;
    Amount income{10.0, 0};
    Amount priceAmount{100.0, 0};
    BigDecimal price = powers.Of(priceAmount);
    for (int step = 0; step < STEPS; ++step)
    {
        wallet += powers.Of(income);
        income.Grow(GROWTH);
        if (wallet >= price)
        {
            wallet -= price;
            priceAmount.Grow(1.2);
            price = powers.Of(priceAmount);
            ++result.Purchases;
        }
        if (step % 60 == 0)
            result.TextBytes += wallet.ToString().size();
    }
    return result;
}

// The same loop on bare GMP integers counting thousandths.
[[gnu::noinline]] MoneyWorkload RunRawMpz(const RawMoney& raw, mpz_class& wallet)
{
    MoneyWorkload result;
    mpz_class income;
    mpz_class price;
    mpz_class scratch;
    const auto set = [&raw](mpz_class& out, const Amount& amount)
    {
        raw.Set(out, amount.Lead);
        if (amount.Power != 0)
            mpz_mul(out.get_mpz_t(), out.get_mpz_t(), raw.Power(static_cast<std::size_t>(amount.Power)).get_mpz_t());
    };
    Amount incomeAmount{10.0, 0};
    Amount priceAmount{100.0, 0};
    set(price, priceAmount);
    for (int step = 0; step < STEPS; ++step)
    {
        set(income, incomeAmount);
        mpz_add(wallet.get_mpz_t(), wallet.get_mpz_t(), income.get_mpz_t());
        incomeAmount.Grow(GROWTH);
        if (mpz_cmp(wallet.get_mpz_t(), price.get_mpz_t()) >= 0)
        {
            mpz_sub(wallet.get_mpz_t(), wallet.get_mpz_t(), price.get_mpz_t());
            priceAmount.Grow(1.2);
            set(price, priceAmount);
            ++result.Purchases;
        }
        if (step % 60 == 0)
            result.TextBytes += raw.Text(wallet, scratch).size();
    }
    return result;
}

void ReportWallet(benchmark::State& state, const BigDecimal& wallet)
{
    state.counters["wallet_digits"] = static_cast<double>(mpz_sizeinbase(wallet.Mantissa().get_mpz_t(), 10));
}

// Also with a listener on the balance, as the game's money panel listens: every change is then
// folded and raised.
void BM_LongSession_Currency(benchmark::State& state)
{
    const Powers powers;
    MoneyWorkload result;
    BigDecimal last;
    std::size_t heard = 0;
    for (auto _ : state)
    {
        Data::Currency wallet;
        Engine::Subscription listening;
        if (state.range(0) != 0)
            listening = wallet.SoftChanged.SubscribeScoped([&heard](const BigDecimal&) { ++heard; });
        result = RunCurrency(powers, wallet);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(heard);
        last = wallet.Soft();
    }
    ReportWallet(state, last);
    result.Report(state, STEPS);
}
BENCHMARK(BM_LongSession_Currency)->Arg(0)->Arg(1)->ArgName("listened")->Unit(benchmark::kMillisecond);

void BM_LongSession_BigDecimal(benchmark::State& state)
{
    const Powers powers;
    MoneyWorkload result;
    BigDecimal wallet;
    for (auto _ : state)
    {
        wallet = BigDecimal();
        result = RunBigDecimal(powers, wallet);
        benchmark::DoNotOptimize(result);
    }
    ReportWallet(state, wallet);
    result.Report(state, STEPS);
}
BENCHMARK(BM_LongSession_BigDecimal)->Unit(benchmark::kMillisecond);

void BM_LongSession_RawMpz(benchmark::State& state)
{
    const RawMoney raw;
    MoneyWorkload result;
    mpz_class wallet;
    for (auto _ : state)
    {
        wallet = 0;
        result = RunRawMpz(raw, wallet);
        benchmark::DoNotOptimize(result);
    }
    // The three loops must have made the same purchases, written as much text and ended with the
    // same wallet.
    const Powers powers;
    Data::Currency currency;
    const MoneyWorkload viaCurrency = RunCurrency(powers, currency);
    BigDecimal value;
    const MoneyWorkload viaValue = RunBigDecimal(powers, value);
    const BigDecimal raws(wallet, -3);
    if (viaCurrency.Purchases != result.Purchases || viaValue.Purchases != result.Purchases ||
        viaCurrency.TextBytes != viaValue.TextBytes || currency.Soft() != raws || value != raws)
        state.SkipWithError("the loops do not agree");
    result.Report(state, STEPS);
}
BENCHMARK(BM_LongSession_RawMpz)->Unit(benchmark::kMillisecond);

// The wallet (no listener, then listened to) and the bare value against the raw loop, alternately.
void BM_LongSession_SideBySide(benchmark::State& state)
{
    const Powers powers;
    const RawMoney raw;
    const auto exact = [&]
    {
        if (state.range(0) == 2)
        {
            BigDecimal wallet;
            return RunBigDecimal(powers, wallet).Purchases;
        }
        Data::Currency wallet;
        Engine::Subscription listening;
        if (state.range(0) == 1)
            listening = wallet.SoftChanged.SubscribeScoped([](const BigDecimal&) {});
        return RunCurrency(powers, wallet).Purchases;
    };
    const auto rawLoop = [&]
    {
        mpz_class wallet;
        return RunRawMpz(raw, wallet).Purchases;
    };
    RunSideBySide(state, STEPS, exact, rawLoop);
}
// 0: the wallet, 1: the wallet with a listener, 2: a bare value.
BENCHMARK(BM_LongSession_SideBySide)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("kind")
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);
} // namespace
