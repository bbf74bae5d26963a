/*
 * Loads the pet kinds' icon table and refuses it unless each kind has exactly one row. Load reads
 * the JSON file and hands it to Parse, which turns rows into MachineTypeData one by one, then
 * looks for kinds left out. Faults found on the way travel as SceneFileError and leave as
 * DataError with the same text, so callers handle one error type.
 */
#include "Data/MachineTypesData.h"

#include "Data/DataError.h"
#include "Data/MachineTypeExtensions.h"
#include "Engine/JsonFields.h"
#include "Engine/SceneBuilder.h"
#include "Engine/SceneFileError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace Data
{
namespace
{
// Counts on Rhino being the last kind and on the values running from 0 without gaps; a kind added
// after Rhino would escape the completeness check in Parse until this changes.
constexpr int KINDS = static_cast<int>(MachineType::Rhino) + 1;

MachineTypeData ReadRow(const nlohmann::json& node, const std::string& file, const std::string& path)
{
    Engine::JsonFields fields(node, file, path);
    MachineTypeData row;
    const std::string name = fields.Require<std::string>("type");
    const std::optional<MachineType> type = MachineTypeExtensions::FromName(name);
    if (!type.has_value())
        fields.Fail("type", "expected a pet kind such as \"Cat\", got \"" + name + "\"");
    row.Type = type.value();
    row.Icon = fields.Require<std::string>("icon");
    if (row.Icon.empty())
        fields.Fail("icon", "expected an icon name that is not empty");
    // Has to come after both keys have been asked for, or they would still count as unread.
    fields.CheckAllRead();
    return row;
}
} // namespace

MachineTypesData MachineTypesData::Load(const std::filesystem::path& assetsFolder)
{
    const std::string file = (assetsFolder / FILE).string();
    try
    {
        return Parse(Engine::SceneBuilder::ReadJsonFile(file), file);
    }
    catch (const Engine::SceneFileError& error)
    {
        // Parse converts its own SceneFileErrors, so this one covers failures of ReadJsonFile.
        throw DataError(error.what());
    }
}

MachineTypesData MachineTypesData::Parse(const nlohmann::json& document, const std::string& file)
{
    try
    {
        Engine::JsonFields top(document, file, "");
        const nlohmann::json* rows = top.Raw("machineTypes");
        top.CheckAllRead();
        // Fail must not return here, because rows is dereferenced right after.
        if (rows == nullptr || !rows->is_array())
            top.Fail("machineTypes", "expected an array of one row per pet kind");
        std::vector<MachineTypeData> read;
        for (std::size_t i = 0; i < rows->size(); ++i)
        {
            const std::string path = Engine::JsonFields::Join("/machineTypes", i);
            MachineTypeData row = ReadRow((*rows)[i], file, path);
            // A second row for a kind is refused at the later row's path, since GetIcon would only
            // ever find the first.
            if (std::any_of(read.begin(), read.end(), [&](const MachineTypeData& r) { return r.Type == row.Type; }))
                throw Engine::SceneFileError(file, Engine::JsonFields::Join(path, "type"),
                                             "the kind " + MachineTypeExtensions::ToName(row.Type) +
                                                 " has a row already");
            read.push_back(std::move(row));
        }
        // A kind without an icon would show up only when a customer first orders it.
        for (int kind = 0; kind < KINDS; ++kind)
        {
            const auto type = static_cast<MachineType>(kind);
            if (std::none_of(read.begin(), read.end(), [&](const MachineTypeData& r) { return r.Type == type; }))
                top.Fail("machineTypes",
                         "expected a row for every pet kind; " + MachineTypeExtensions::ToName(type) + " has none");
        }
        // With duplicates and gaps both refused, the table now holds KINDS rows, that is 10.
        return MachineTypesData(std::move(read));
    }
    catch (const Engine::SceneFileError& error)
    {
        throw DataError(error.what());
    }
}

// The reference points into this table and is valid only while the table lives. A
// default-constructed table has no rows, so every lookup on it throws.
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
