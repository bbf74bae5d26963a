#pragma once

#include "Data/MachineTypeData.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Data
{
// The icons of the pet kinds, shared by every level. The designer file:
// {"machineTypes": [{"type": "Cat", "icon": "icons/cat"}, ...]}, one row per kind, comments allowed.
class MachineTypesData
{
public:
    // The designer file, relative to the assets folder.
    static constexpr std::string_view FILE = "machine_types.json";

    MachineTypesData() = default;
    explicit MachineTypesData(std::vector<MachineTypeData> rows) : _rows(std::move(rows)) {}

    // Reads FILE from the assets folder. Throws DataError naming the file, the JSON path and what
    // was expected.
    static MachineTypesData Load(const std::filesystem::path& assetsFolder);
    // The same for a document already read; file names it in errors.
    static MachineTypesData Parse(const nlohmann::json& document, const std::string& file);

    const std::vector<MachineTypeData>& Rows() const { return _rows; }
    // The icon of the first row of that kind; throws std::out_of_range when the table lacks it.
    const std::string& GetIcon(MachineType type) const;

private:
    std::vector<MachineTypeData> _rows;
};
} // namespace Data
