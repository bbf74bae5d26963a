#pragma once

#include "Data/MachineTypeData.h"

#include <string>
#include <vector>

namespace Data
{
// The icons of the pet kinds, shared by every level.
class MachineTypesData
{
public:
    MachineTypesData() = default;
    explicit MachineTypesData(std::vector<MachineTypeData> rows) : _rows(std::move(rows)) {}

    const std::vector<MachineTypeData>& Rows() const { return _rows; }
    // The icon of the first row of that kind; throws std::out_of_range when the table lacks it.
    const std::string& GetIcon(MachineType type) const;

private:
    std::vector<MachineTypeData> _rows;
};
} // namespace Data
