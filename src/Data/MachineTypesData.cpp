#include "Data/MachineTypesData.h"

#include "Data/MachineTypeExtensions.h"

#include <stdexcept>

namespace Data
{
const std::string& MachineTypesData::GetIcon(MachineType type) const
{
    for (const MachineTypeData& row : _rows)
    {
        if (row.Type == type)
            return row.Icon;
    }
    throw std::out_of_range("MachineTypesData: no icon for " + MachineTypeExtensions::ToName(type));
}
} // namespace Data
