#pragma once

namespace Core::Level
{
// The three timed boosts: income, cashier speed and machine speed.
enum class BoostKind
{
    Income,
    Cashier,
    Machine
};
} // namespace Core::Level
