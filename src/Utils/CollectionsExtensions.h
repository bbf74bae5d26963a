#pragma once

#include "Engine/Random.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace Utils
{
// Picks from lists with the engine's uniform generator.
class CollectionsExtensions
{
public:
    // An index drawn from [0, count); an empty list has none to give.
    static std::size_t RandomIndex(std::size_t count, Engine::Random& random)
    {
        if (count == 0)
            throw std::out_of_range("CollectionsExtensions::Random: the list is empty");
        return static_cast<std::size_t>(random.Range(0, static_cast<int>(count)));
    }

    template <typename T> static T& Random(std::vector<T>& list, Engine::Random& random)
    {
        return list[RandomIndex(list.size(), random)];
    }
    template <typename T> static const T& Random(const std::vector<T>& list, Engine::Random& random)
    {
        return list[RandomIndex(list.size(), random)];
    }
};
} // namespace Utils
