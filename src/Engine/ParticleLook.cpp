/*
 * Maps particle styles to their names and to their default looks. One table serves both name
 * lookups, while the looks come from a separate switch.
 */
#include "Engine/ParticleLook.h"

#include <array>
#include <utility>

namespace Engine
{
namespace
{
// A new style needs a row here and a case in Defaults; without the row it cannot be parsed and its
// name comes out as "burst".
constexpr std::array<std::pair<std::string_view, ParticleLook::Style>, 7> STYLES{{
    {"burst", ParticleLook::Style::Burst},
    {"coins", ParticleLook::Style::Coins},
    {"poof", ParticleLook::Style::Poof},
    {"sleep", ParticleLook::Style::Sleep},
    {"aura", ParticleLook::Style::Aura},
    {"sparkle", ParticleLook::Style::Sparkle},
    {"spin", ParticleLook::Style::Spin},
}};
} // namespace

ParticleLook ParticleLook::Defaults(Style style)
{
    switch (style)
    {
    case Style::Coins:
        return {style, {1.0f, 0.8f, 0.2f, 1.0f}, 10, 3.0f, 0.22f};
    case Style::Poof:
        return {style, {0.93f, 0.93f, 0.96f, 1.0f}, 10, 1.2f, 0.4f};
    case Style::Sleep:
        return {style, {0.45f, 0.62f, 1.0f, 1.0f}, 3, 0.5f, 0.4f};
    case Style::Aura:
        return {style, {0.35f, 0.8f, 1.0f, 1.0f}, 14, 0.25f, 0.12f};
    case Style::Sparkle:
        return {style, {1.0f, 0.95f, 0.45f, 1.0f}, 8, 0.6f, 0.16f};
    case Style::Spin:
        return {style, {1.0f, 1.0f, 1.0f, 1.0f}, 6, 0.8f, 0.12f};
    case Style::Burst:
        // Burst shares the exit with values outside the enum: both get a default-constructed look.
        break;
    }
    return {};
}

// The match is exact, including case, so "Coins" gives nullopt.
std::optional<ParticleLook::Style> ParticleLook::ParseStyle(std::string_view name)
{
    for (const auto& [text, style] : STYLES)
        if (text == name)
            return style;
    return std::nullopt;
}

std::string_view ParticleLook::StyleName(Style style)
{
    for (const auto& [text, value] : STYLES)
        if (value == style)
            return text;
    return "burst";
}
} // namespace Engine
