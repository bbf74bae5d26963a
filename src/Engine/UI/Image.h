#pragma once

#include "Engine/UI/Graphic.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace Engine
{
// A picture: a sprite by name, drawn whole or partly filled (progress bars and rings).
class Image : public Graphic
{
public:
    // Sprite names the renderer draws as plain shapes when the sprite folder has no picture of that name.
    static constexpr std::array<std::string_view, 4> SHAPE_SPRITES = {"circle", "rounded", "ring", "star"};

    enum class Type
    {
        Simple,
        Sliced,
        Filled
    };

    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial90,
        Radial180,
        Radial360
    };

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }

    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }

    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // Which edge or corner the fill grows from (0 = left, bottom or the first corner).
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    // The drawn share of a filled image, kept in [0, 1]; anything else (NaN too) is clamped.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

private:
    std::string _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};
} // namespace Engine
