#pragma once

#include <string>

namespace Engine
{
// Gives globally unique identifiers in their standard text form, lower case
// ("1b4e28ba-2fa1-11d2-883f-0016d3cca427").
class IGuidGenerator
{
public:
    virtual ~IGuidGenerator() = default;
    virtual std::string NewGuid() = 0;
};
} // namespace Engine
