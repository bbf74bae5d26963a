#pragma once

#include <optional>

namespace TestSupport
{
// The E that `action` throws, or std::nullopt when it throws none, so a test can look at what the error says.
template <typename E, typename Action> std::optional<E> Caught(Action&& action)
{
    try
    {
        action();
    }
    catch (const E& error)
    {
        return error;
    }
    return std::nullopt;
}
} // namespace TestSupport
