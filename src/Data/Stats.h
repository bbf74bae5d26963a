#pragma once

#include "Data/StatType.h"

#include <array>
#include <functional>
#include <initializer_list>

namespace Data
{
// The stat multipliers of one holder. Each kind it has starts at 1; kinds it lacks stay absent and
// read as 1. A stat is never set outright, only changed by a function of its old value.
class Stats
{
public:
    static constexpr std::size_t KIND_COUNT = 5;

    explicit Stats(std::initializer_list<StatType> kinds);

    bool Has(StatType stat) const;
    // Replaces the value by change(value) when the holder has the stat; otherwise does nothing.
    void Set(StatType stat, const std::function<float(float)>& change);
    float Get(StatType stat) const;

private:
    static bool IsKind(StatType stat);

    std::array<float, KIND_COUNT> _values{};
    std::array<bool, KIND_COUNT> _has{};
};
} // namespace Data
