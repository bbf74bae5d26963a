#include "Data/BigDecimal.h"
#include "MoneyWorkload.h"
#include "RawMoney.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

using Data::BigDecimal;

namespace
{
// A mantissa of the given number of digits that is not a multiple of 10.
mpz_class Digits(std::size_t count, char first = '7')
{
    std::string text(count, '3');
    text[0] = first;
    text[count - 1] = '9';
    return mpz_class(text, 10);
}

// Small: a wallet of a few thousand with cents and a price of a few hundred. Long: a late-game
// wallet of 100 digits against a price of about the same magnitude in a coarser exponent.
BigDecimal Left(bool longMantissa)
{
    return longMantissa ? BigDecimal(Digits(100), -3) : BigDecimal(mpz_class(1234567), -3);
}
BigDecimal Right(bool longMantissa)
{
    return longMantissa ? BigDecimal(Digits(60, '8'), 37) : BigDecimal(mpz_class(98765), -2);
}

void BM_Add(benchmark::State& state)
{
    const BigDecimal a = Left(state.range(0) != 0);
    const BigDecimal b = Right(state.range(0) != 0);
    for (auto _ : state)
    {
        BigDecimal sum = a + b;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Add)->Arg(0)->Arg(1)->ArgName("long");

void BM_AddInPlace(benchmark::State& state)
{
    BigDecimal wallet = Left(state.range(0) != 0);
    const BigDecimal income = Right(state.range(0) != 0);
    for (auto _ : state)
    {
        wallet += income;
        benchmark::DoNotOptimize(wallet);
    }
}
BENCHMARK(BM_AddInPlace)->Arg(0)->Arg(1)->ArgName("long");

void BM_Multiply(benchmark::State& state)
{
    const BigDecimal a = Left(state.range(0) != 0);
    const BigDecimal b = Right(state.range(0) != 0);
    for (auto _ : state)
    {
        BigDecimal product = a * b;
        benchmark::DoNotOptimize(product);
    }
}
BENCHMARK(BM_Multiply)->Arg(0)->Arg(1)->ArgName("long");

// Values of the same order of magnitude, so the exponents must be aligned to decide.
void BM_CompareClose(benchmark::State& state)
{
    const bool longMantissa = state.range(0) != 0;
    const BigDecimal a = longMantissa ? BigDecimal(Digits(100), -3) : BigDecimal(mpz_class(1234567), -3);
    const BigDecimal b = longMantissa ? BigDecimal(Digits(60, '7'), 37) : BigDecimal(mpz_class(1235), 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(a < b);
}
BENCHMARK(BM_CompareClose)->Arg(0)->Arg(1)->ArgName("long");

// Values whose orders of magnitude differ: decided without aligning.
void BM_CompareFar(benchmark::State& state)
{
    const BigDecimal a = Left(state.range(0) != 0);
    const BigDecimal b = BigDecimal(Digits(20), state.range(0) != 0 ? 120 : 8);
    for (auto _ : state)
        benchmark::DoNotOptimize(a < b);
}
BENCHMARK(BM_CompareFar)->Arg(0)->Arg(1)->ArgName("long");

void BM_FromDouble(benchmark::State& state)
{
    const double value = state.range(0) != 0 ? 3.7e38 : 1234.567;
    for (auto _ : state)
    {
        BigDecimal v(value);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_FromDouble)->Arg(0)->Arg(1)->ArgName("large");

void BM_MoneyText(benchmark::State& state)
{
    // A typical wallet: 44 digits with cents; a long one: 600 digits.
    const BigDecimal value = BigDecimal(Digits(state.range(0) != 0 ? 600 : 44), -3);
    for (auto _ : state)
    {
        std::string text = value.ToString();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_MoneyText)->Arg(0)->Arg(1)->ArgName("long");

// The idle-game loop: every step earns an income that grows geometrically from 10 to about 1e40,
// buys when the wallet covers the price (which then grows by 1.2), and writes the wallet's money
// text every 60th step. Incomes and prices are doubles entering money at three decimals.
constexpr int STEPS = 1'000'000;
const double GROWTH = std::pow(1e39, 1.0 / STEPS);

[[gnu::noinline]] MoneyWorkload RunBigDecimal(BigDecimal& wallet)
{
    MoneyWorkload result;
    double income = 10.0;
    double priceValue = 100.0;
    BigDecimal price(priceValue);
    for (int step = 0; step < STEPS; ++step)
    {
        wallet += BigDecimal(income);
        income *= GROWTH;
        if (wallet >= price)
        {
            wallet -= price;
            priceValue *= 1.2;
            price = BigDecimal(priceValue);
            ++result.Purchases;
        }
        if (step % 60 == 0)
            result.TextBytes += wallet.ToString().size();
    }
    return result;
}

// The same loop on bare GMP integers counting thousandths: no exponents, no normal form.
[[gnu::noinline]] MoneyWorkload RunRawMpz(const RawMoney& raw, mpz_class& wallet)
{
    MoneyWorkload result;
    mpz_class income;
    mpz_class price;
    mpz_class scratch;
    double incomeValue = 10.0;
    double priceValue = 100.0;
    raw.Set(price, priceValue);
    for (int step = 0; step < STEPS; ++step)
    {
        raw.Set(income, incomeValue);
        mpz_add(wallet.get_mpz_t(), wallet.get_mpz_t(), income.get_mpz_t());
        incomeValue *= GROWTH;
        if (mpz_cmp(wallet.get_mpz_t(), price.get_mpz_t()) >= 0)
        {
            mpz_sub(wallet.get_mpz_t(), wallet.get_mpz_t(), price.get_mpz_t());
            priceValue *= 1.2;
            raw.Set(price, priceValue);
            ++result.Purchases;
        }
        if (step % 60 == 0)
            result.TextBytes += raw.Text(wallet, scratch).size();
    }
    return result;
}

void BM_IdleWorkload_BigDecimal(benchmark::State& state)
{
    MoneyWorkload result;
    BigDecimal wallet;
    for (auto _ : state)
    {
        wallet = BigDecimal();
        result = RunBigDecimal(wallet);
        benchmark::DoNotOptimize(result);
    }
    state.counters["wallet_digits"] = static_cast<double>(mpz_sizeinbase(wallet.Mantissa().get_mpz_t(), 10));
    result.Report(state, STEPS);
}
BENCHMARK(BM_IdleWorkload_BigDecimal)->Unit(benchmark::kMillisecond);

void BM_IdleWorkload_RawMpz(benchmark::State& state)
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
    // Both loops must have done the same purchases and ended with the same wallet.
    BigDecimal check;
    const MoneyWorkload exact = RunBigDecimal(check);
    if (exact.Purchases != result.Purchases || BigDecimal(wallet, -3) != check)
        state.SkipWithError("the raw loop does not reproduce the money loop");
    result.Report(state, STEPS);
}
BENCHMARK(BM_IdleWorkload_RawMpz)->Unit(benchmark::kMillisecond);

void BM_IdleWorkload_SideBySide(benchmark::State& state)
{
    const RawMoney raw;
    const auto exact = []
    {
        BigDecimal wallet;
        return RunBigDecimal(wallet).Purchases;
    };
    const auto rawLoop = [&raw]
    {
        mpz_class wallet;
        return RunRawMpz(raw, wallet).Purchases;
    };
    RunSideBySide(state, STEPS, exact, rawLoop);
}
BENCHMARK(BM_IdleWorkload_SideBySide)->Iterations(30)->Unit(benchmark::kMillisecond);
} // namespace
namespace
{
// The idle loop's parts on their own, each beside its raw counterpart: converting the incomes,
// converting and adding them, and adding incomes already converted (each of 3,907 incomes 256
// times). Where the whole loop's ratio moves, these tell which part moved it.
[[gnu::noinline]] std::int64_t ConvertOnly()
{
    double income = 10.0;
    std::int64_t exponents = 0;
    for (int step = 0; step < STEPS; ++step)
    {
        const BigDecimal value(income);
        exponents += value.Exponent();
        benchmark::DoNotOptimize(value);
        income *= GROWTH;
    }
    return exponents;
}

[[gnu::noinline]] std::size_t RawConvertOnly(const RawMoney& raw)
{
    double income = 10.0;
    std::size_t limbs = 0;
    mpz_class value;
    for (int step = 0; step < STEPS; ++step)
    {
        raw.Set(value, income);
        limbs += mpz_size(value.get_mpz_t());
        benchmark::DoNotOptimize(value);
        income *= GROWTH;
    }
    return limbs;
}

[[gnu::noinline]] std::int32_t ConvertAndAdd()
{
    double income = 10.0;
    BigDecimal wallet;
    for (int step = 0; step < STEPS; ++step)
    {
        wallet += BigDecimal(income);
        income *= GROWTH;
    }
    return wallet.Exponent();
}

[[gnu::noinline]] std::size_t RawConvertAndAdd(const RawMoney& raw)
{
    double income = 10.0;
    mpz_class value;
    mpz_class wallet;
    for (int step = 0; step < STEPS; ++step)
    {
        raw.Set(value, income);
        mpz_add(wallet.get_mpz_t(), wallet.get_mpz_t(), value.get_mpz_t());
        income *= GROWTH;
    }
    return mpz_size(wallet.get_mpz_t());
}

constexpr int REUSE = 256;

[[gnu::noinline]] std::int32_t AddOnly(const std::vector<BigDecimal>& incomes)
{
    BigDecimal wallet;
    for (int step = 0; step < STEPS; ++step)
        wallet += incomes[static_cast<std::size_t>(step / REUSE)];
    return wallet.Exponent();
}

[[gnu::noinline]] std::size_t RawAddOnly(const std::vector<mpz_class>& incomes)
{
    mpz_class wallet;
    for (int step = 0; step < STEPS; ++step)
        mpz_add(wallet.get_mpz_t(), wallet.get_mpz_t(), incomes[static_cast<std::size_t>(step / REUSE)].get_mpz_t());
    return mpz_size(wallet.get_mpz_t());
}

// 0: converting, 1: converting and adding, 2: adding.
void BM_IdleWorkload_Parts(benchmark::State& state)
{
    const RawMoney raw;
    switch (state.range(0))
    {
    case 0:
        RunSideBySide(
            state, STEPS, [] { return ConvertOnly(); }, [&raw] { return RawConvertOnly(raw); });
        break;
    case 1:
        RunSideBySide(
            state, STEPS, [] { return ConvertAndAdd(); }, [&raw] { return RawConvertAndAdd(raw); });
        break;
    default:
    {
        std::vector<BigDecimal> incomes;
        std::vector<mpz_class> raws;
        double income = 10.0;
        for (int step = 0; step < STEPS; ++step)
        {
            if (step % REUSE == 0)
            {
                incomes.emplace_back(income);
                raw.Set(raws.emplace_back(), income);
            }
            income *= GROWTH;
        }
        RunSideBySide(
            state, STEPS, [&] { return AddOnly(incomes); }, [&] { return RawAddOnly(raws); });
        break;
    }
    }
}
BENCHMARK(BM_IdleWorkload_Parts)->DenseRange(0, 2)->ArgName("part")->Iterations(30)->Unit(benchmark::kMillisecond);
} // namespace
