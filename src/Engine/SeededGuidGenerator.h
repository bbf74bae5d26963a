#pragma once

#include "Engine/IGuidGenerator.h"

#include <cstdint>
#include <random>

namespace Engine
{
// Version 4 identifiers drawn from a seeded generator, so a headless run or a test gives the same
// identifiers every time. They are as unique as the seeds are.
class SeededGuidGenerator final : public IGuidGenerator
{
public:
    explicit SeededGuidGenerator(std::uint64_t seed) : _engine(seed) {}

    std::string NewGuid() override;

private:
    std::mt19937_64 _engine;
};
} // namespace Engine
