#pragma once

#include <string>

namespace Ostrakit
{
// What the mediation service tells about one paid impression.
struct AdInfo
{
    std::string AdUnitId;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeId;
    double Revenue = 0.0;
};
} // namespace Ostrakit
