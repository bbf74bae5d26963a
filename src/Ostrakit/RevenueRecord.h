#pragma once

#include <string>

namespace Ostrakit
{
// One paid impression as the publisher's analytics keeps it.
struct RevenueRecord
{
    double Revenue = 0.0;
    std::string CountryCode;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string AdUnitId;
    std::string CreativeId;
};
} // namespace Ostrakit
