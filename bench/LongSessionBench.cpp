#include "Data/BigDecimal.h"
#include "Data/Currency.h"
#include "Engine/Container.h"
#include "Engine/Scene.h"
#include "Engine/UI/Text.h"
#include "MoneyWorkload.h"
#include "RawMoney.h"
#include "UI/CurrencyPanel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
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

// Who listens to the wallet's SoftChanged during the loop.
enum class Listener
{
    None,
    // What the machines, the upgrades and renovation do: compare the balance with a price.
    PriceCheck,
    // The game's money panel, which writes the money text when it changes.
    MoneyPanel,
    // A handler written for `const BigDecimal&`, which reads the exact balance at every change.
    ExactValue,
    // Ten price checks, as a shop's machines, upgrades and renovation listen together.
    TenPriceChecks,
};

// The game's money panel on a text of its own.
class Panel
{
public:
    explicit Panel(Data::Currency& wallet) : _scene("Hud")
    {
        Engine::GameObject& object = _scene.CreateGameObject("Panel");
        UI::CurrencyPanel& panel = object.AddComponent<UI::CurrencyPanel>();
        panel.SetCountText(&object.AddComponent<Engine::Text>());
        panel.SetCurrency(&wallet);
        panel.Initialize();
        _panel = &panel;
    }
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;
    ~Panel() { _panel->Dispose(); }

private:
    Engine::Scene _scene;
    UI::CurrencyPanel* _panel = nullptr;
};

// The loop on the game's wallet.
[[gnu::noinline]] MoneyWorkload RunCurrency(const Powers& powers, Data::Currency& wallet,
                                            Listener listener = Listener::None)
{
    MoneyWorkload result;
    Amount income{10.0, 0};
    Amount priceAmount{100.0, 0};
    BigDecimal price = powers.Of(priceAmount);
    std::size_t heard = 0;
    Engine::Subscription listening;
    std::optional<Panel> panel;
    if (listener == Listener::PriceCheck)
        listening = wallet.SoftChanged.SubscribeScoped([&](const Data::SoftBalance& balance)
                                                       { heard += balance >= price ? 1 : 0; });
    else if (listener == Listener::ExactValue)
        listening = wallet.SoftChanged.SubscribeScoped([&](const BigDecimal& balance) { heard += balance.Sign(); });
    else if (listener == Listener::MoneyPanel)
        panel.emplace(wallet);
    std::vector<Engine::Subscription> checks;
    if (listener == Listener::TenPriceChecks)
        for (int i = 0; i < 10; ++i)
            checks.push_back(wallet.SoftChanged.SubscribeScoped([&heard, &price](const Data::SoftBalance& balance)
                                                                { heard += balance >= price ? 1 : 0; }));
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
    benchmark::DoNotOptimize(heard);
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

// Also with the listeners of Listener (its values in order).
void BM_LongSession_Currency(benchmark::State& state)
{
    const Powers powers;
    MoneyWorkload result;
    BigDecimal last;
    for (auto _ : state)
    {
        Data::Currency wallet;
        result = RunCurrency(powers, wallet, static_cast<Listener>(state.range(0)));
        benchmark::DoNotOptimize(result);
        last = wallet.Soft();
    }
    ReportWallet(state, last);
    result.Report(state, STEPS);
}
BENCHMARK(BM_LongSession_Currency)->DenseRange(0, 4)->ArgName("listener")->Unit(benchmark::kMillisecond);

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
    // The loops must have made the same purchases, written as much text and ended with the same
    // wallet, whoever listens.
    const Powers powers;
    BigDecimal value;
    const MoneyWorkload viaValue = RunBigDecimal(powers, value);
    const BigDecimal raws(wallet, -3);
    bool agree = viaValue.Purchases == result.Purchases && value == raws;
    for (const Listener listener :
         {Listener::None, Listener::PriceCheck, Listener::MoneyPanel, Listener::ExactValue, Listener::TenPriceChecks})
    {
        Data::Currency currency;
        const MoneyWorkload viaCurrency = RunCurrency(powers, currency, listener);
        agree = agree && viaCurrency.Purchases == result.Purchases && viaCurrency.TextBytes == viaValue.TextBytes &&
                currency.Soft() == raws;
    }
    if (!agree)
        state.SkipWithError("the loops do not agree");
    result.Report(state, STEPS);
}
BENCHMARK(BM_LongSession_RawMpz)->Unit(benchmark::kMillisecond);

// The wallet (no listener, then each listener) and the bare value against the raw loop, alternately.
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
        static constexpr Listener LISTENERS[] = {Listener::None,       Listener::PriceCheck, Listener::None,
                                                 Listener::MoneyPanel, Listener::ExactValue, Listener::TenPriceChecks};
        Data::Currency wallet;
        return RunCurrency(powers, wallet, LISTENERS[state.range(0)]).Purchases;
    };
    const auto rawLoop = [&]
    {
        mpz_class wallet;
        return RunRawMpz(raw, wallet).Purchases;
    };
    RunSideBySide(state, STEPS, exact, rawLoop);
}
// 0: the wallet, 1: the wallet with a price check listening, 2: a bare value, 3: the wallet with
// the money panel listening, 4: the wallet with a handler of the exact value, 5: the wallet with
// ten price checks listening (the raw loop compares once).
BENCHMARK(BM_LongSession_SideBySide)->DenseRange(0, 5)->ArgName("kind")->Iterations(8)->Unit(benchmark::kMillisecond);
} // namespace
