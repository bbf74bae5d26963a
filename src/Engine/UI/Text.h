#pragma once

#include "Engine/UI/Graphic.h"

#include <string>
#include <utility>

namespace Engine
{
// A line or block of text drawn inside its rectangle.
class Text : public Graphic
{
public:
    // Where the text sits in its rectangle.
    enum class Anchor
    {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    // In canvas units; at least 1.
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size < 1 ? 1 : size; }

    Anchor Alignment() const { return _alignment; }
    void SetAlignment(Anchor alignment) { _alignment = alignment; }

private:
    std::string _text;
    int _fontSize = 14;
    Anchor _alignment = Anchor::UpperLeft;
};
} // namespace Engine
