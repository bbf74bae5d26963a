#include "Engine/Backend/Font.h"
#include "Engine/Backend/TextLayout.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Support/TestGame.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string PathOf(const Engine::GameObject& object)
{
    return object.Parent() != nullptr ? PathOf(*object.Parent()) + "/" + object.Name() : object.Name();
}

// Every text below the object, hidden popups too, laid out as drawn (broken at spaces to its rectangle's width).
void ExpectFits(const Engine::GameObject& object, const Engine::Backend::Font& font, int& checked)
{
    const auto* text = object.GetComponent<Engine::Text>();
    const auto* rect = object.GetComponent<Engine::RectTransform>();
    if (text != nullptr && rect != nullptr && !text->GetText().empty())
    {
        const Engine::Rect box = rect->GetRect();
        const Engine::Vector2 size = Engine::Backend::TextLayout::Measure(
            font, text->GetText(), static_cast<float>(text->FontSize()), box.width);
        EXPECT_LE(size.x, box.width) << PathOf(object) << ": a word of '" << text->GetText() << "' is wider";
        EXPECT_LE(size.y, box.height) << PathOf(object) << ": '" << text->GetText() << "' breaks into more lines "
                                      << "than its rectangle holds";
        ++checked;
    }
    for (const auto& child : object.Children())
        ExpectFits(*child, font, checked);
}
} // namespace

// The words the shop's screens are shipped with (titles, captions, buttons, the popups' lines) stay inside their
// rectangles, so none runs over a neighbour or off its card: a long line breaks only where there is room for it.
TEST(ShippedTextsFit, EveryWrittenTextOfTheLevelScreensFitsItsRectangle)
{
    const auto font = Engine::Backend::Font::Load(PETSHOP_ASSETS_DIR "/fonts/DejaVuSans-Bold.ttf");
    TestSupport::TestGame test{{}, PETSHOP_ASSETS_DIR};
    test.Game().Host().GetScreen().SetSize(1080, 1920);
    const Engine::Scene& scene = test.Load("Level1");
    int checked = 0;
    for (const auto& root : scene.Roots())
        ExpectFits(*root, *font, checked);
    EXPECT_GT(checked, 50) << "the level's screens were not found";
}
