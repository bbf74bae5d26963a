#include "Data/BigDecimal.h"
#include "Utils/CurrencyExtensions.h"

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

struct WorkloadResult
{
    int Purchases = 0;
    std::size_t TextBytes = 0;
};

WorkloadResult RunBigDecimal(BigDecimal& wallet)
{
    WorkloadResult result;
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

// The same loop on bare GMP integers counting thousandths: no exponents, no normal form. Its
// money text is the minimum: the digit count, the three leading digits and the suffix.
class RawMoney
{
public:
    RawMoney()
    {
        _powers.resize(2048);
        _powers[0] = 1;
        for (std::size_t i = 1; i < _powers.size(); ++i)
            _powers[i] = _powers[i - 1] * 10;
    }

    // Thousandths of x, rounded as the money type rounds.
    void Set(mpz_class& out, double x) const
    {
        const double whole = std::trunc(x);
        if (std::fabs(x) >= 9e15)
        {
            mpz_set_d(out.get_mpz_t(), x);
            mpz_mul_ui(out.get_mpz_t(), out.get_mpz_t(), 1000);
            return;
        }
        mpz_set_si(out.get_mpz_t(),
                   static_cast<long>(whole) * 1000 + static_cast<long>(std::nearbyint((x - whole) * 1000.0)));
    }

    std::string Text(const mpz_class& thousandths, mpz_class& scratch) const
    {
        if (mpz_cmp_ui(thousandths.get_mpz_t(), 1000) < 0)
            return "0";
        auto digits = static_cast<long>(mpz_sizeinbase(thousandths.get_mpz_t(), 10));
        if (mpz_cmp(thousandths.get_mpz_t(), _powers[static_cast<std::size_t>(digits - 1)].get_mpz_t()) < 0)
            --digits;
        const long order = digits - 4; // of the whole part
        mpz_tdiv_q(scratch.get_mpz_t(), thousandths.get_mpz_t(),
                   _powers[static_cast<std::size_t>(digits - 3)].get_mpz_t());
        const unsigned long lead = mpz_get_ui(scratch.get_mpz_t());
        char text[8] = {static_cast<char>('0' + lead / 100), static_cast<char>('0' + lead / 10 % 10),
                        static_cast<char>('0' + lead % 10)};
        std::string result(text, 3);
        return result + Utils::CurrencyExtensions::Postfixes()[static_cast<std::size_t>(order / 3)];
    }

private:
    std::vector<mpz_class> _powers;
};

WorkloadResult RunRawMpz(const RawMoney& raw, mpz_class& wallet)
{
    WorkloadResult result;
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

void ReportSteps(benchmark::State& state, const WorkloadResult& result)
{
    state.counters["per_step"] =
        benchmark::Counter(STEPS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["purchases"] = result.Purchases;
}

void BM_IdleWorkload_BigDecimal(benchmark::State& state)
{
    WorkloadResult result;
    BigDecimal wallet;
    for (auto _ : state)
    {
        wallet = BigDecimal();
        result = RunBigDecimal(wallet);
        benchmark::DoNotOptimize(result);
    }
    state.counters["wallet_digits"] = static_cast<double>(mpz_sizeinbase(wallet.Mantissa().get_mpz_t(), 10));
    ReportSteps(state, result);
}
BENCHMARK(BM_IdleWorkload_BigDecimal)->Unit(benchmark::kMillisecond);

void BM_IdleWorkload_RawMpz(benchmark::State& state)
{
    const RawMoney raw;
    WorkloadResult result;
    mpz_class wallet;
    for (auto _ : state)
    {
        wallet = 0;
        result = RunRawMpz(raw, wallet);
        benchmark::DoNotOptimize(result);
    }
    // Both loops must have done the same purchases and ended with the same wallet.
    BigDecimal check;
    const WorkloadResult exact = RunBigDecimal(check);
    if (exact.Purchases != result.Purchases || BigDecimal(wallet, -3) != check)
        state.SkipWithError("the raw loop does not reproduce the money loop");
    ReportSteps(state, result);
}
BENCHMARK(BM_IdleWorkload_RawMpz)->Unit(benchmark::kMillisecond);
} // namespace
