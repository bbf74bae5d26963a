#pragma once

#include "Engine/IGuidGenerator.h"

namespace Engine
{
// The system's identifiers: random (version 4) ones from libuuid.
class UuidGenerator final : public IGuidGenerator
{
public:
    std::string NewGuid() override;
};
} // namespace Engine
