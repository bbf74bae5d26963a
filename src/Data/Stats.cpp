/*
 * Keeps one multiplier and one presence flag per kind in parallel arrays indexed by the enum's
 * number, so every access checks that number first.
 */
#include "Data/Stats.h"

namespace Data
{
Stats::Stats(std::initializer_list<StatType> kinds)
{
    for (StatType kind : kinds)
    {
        if (!IsKind(kind))
            continue;
        const auto i = static_cast<std::size_t>(kind);
        _has[i] = true;
        _values[i] = 1.0f;
    }
}

bool Stats::IsKind(StatType stat)
{
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    const auto value = static_cast<std::int32_t>(stat);
    return value >= 0 && static_cast<std::size_t>(value) < KIND_COUNT;
}

bool Stats::Has(StatType stat) const { return IsKind(stat) && _has[static_cast<std::size_t>(stat)]; }

void Stats::Set(StatType stat, const std::function<float(float)>& change)
{
    if (!Has(stat))
        return;
    float& value = _values[static_cast<std::size_t>(stat)];
    value = change(value);
}

float Stats::Get(StatType stat) const { return Has(stat) ? _values[static_cast<std::size_t>(stat)] : 1.0f; }
} // namespace Data
