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
