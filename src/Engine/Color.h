#pragma once

#include <optional>
#include <string_view>

namespace Engine
{
// A colour with components in [0, 1].
struct Color
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Parses "#RGB", "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
    static std::optional<Color> ParseHtml(std::string_view text);

    bool operator==(const Color&) const = default;
};
} // namespace Engine
