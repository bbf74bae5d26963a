#include "UI/CurrencyPanel.h"
#include "Data/Currency.h"
#include "Engine/Container.h"
#include "Engine/Scene.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

using Data::BigDecimal;

TEST(CurrencyPanel, ShowsTheBalanceFromTheStartAndFollowsItUntilDisposed)
{
    Engine::Scene scene("Hud");
    Engine::GameObject& object = scene.CreateGameObject("Panel");
    Engine::Text& text = object.AddComponent<Engine::Text>();
    UI::CurrencyPanel& panel = object.AddComponent<UI::CurrencyPanel>();
    panel.SetCountText(&text);

    Engine::Container container;
    Data::Currency& wallet = container.Bind<Data::Currency>();
    wallet.Add(BigDecimal(1500));
    container.BindInstance(panel);
    container.Build();
    EXPECT_EQ(text.GetText(), "1.5k");

    wallet.Add(BigDecimal(1000000));
    EXPECT_EQ(text.GetText(), "1m");

    container.Dispose();
    wallet.Add(BigDecimal(9000000));
    EXPECT_EQ(text.GetText(), "1m");
}

TEST(CurrencyPanel, WritesTheTextOfEveryBalanceWhileIncomesAndPurchasesComeInAnyOrder)
{
    Engine::Scene scene("Hud");
    Engine::GameObject& object = scene.CreateGameObject("Panel");
    Engine::Text& text = object.AddComponent<Engine::Text>();
    UI::CurrencyPanel& panel = object.AddComponent<UI::CurrencyPanel>();
    panel.SetCountText(&text);
    Data::Currency wallet;
    panel.SetCurrency(&wallet);
    panel.Initialize();

    // Incomes growing by a few percent cross every leading digit and suffix from cents to the
    // late game; a purchase now and then takes the balance back below the range shown.
    BigDecimal income(0.25);
    const BigDecimal growth(1.037);
    for (int step = 0; step < 1500; ++step)
    {
        // Several incomes wait unsummed between two exact reads.
        for (int i = 0; i < 3; ++i)
            wallet.Add(income);
        income = (income * growth).Truncate(12);
        if (step % 97 == 0)
            wallet.TryToSpend(income * BigDecimal(20));
        ASSERT_EQ(text.GetText(), wallet.Soft().ToString()) << "step " << step;
    }
    // A text set from outside is replaced by the next change, whatever its range.
    panel.SetBalanceText("1.25k");
    wallet.Add(BigDecimal(mpz_class(1), -3));
    EXPECT_EQ(text.GetText(), wallet.Soft().ToString());
    panel.Dispose();
}
