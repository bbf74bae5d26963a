#pragma once

#include "Ostrakit/AdsConfig.h"
#include "Ostrakit/TestMediationSettings.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>

namespace Ostrakit
{
// The publisher data file of the assets folder: the ads manager's configuration ("ads") and the
// local test network's behaviour ("testMediation"). Every fault (a wrong type, an unknown key, a
// negative time, a rate outside 0..1) is a Data::DataError naming the file and the JSON path.
struct PublisherConfig
{
    static constexpr const char* FILE_NAME = "publisher.json";

    AdsConfig Ads;
    TestMediationSettings TestMediation;

    static PublisherConfig Load(const std::filesystem::path& assets);
    static PublisherConfig Parse(const nlohmann::json& document, const std::string& file);
};
} // namespace Ostrakit
