/*
 * Turns a JSON record into a save object by looking up its "$type" marker among the registered
 * readers. Classes must be registered before a document naming them is read.
 */
#include "Data/SaveDataRegistry.h"

#include "Data/SaveDataError.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Data
{
void SaveDataRegistry::Add(std::string_view typeName, Reader reader)
{
    if (typeName.empty() || reader == nullptr)
        throw std::logic_error("a save record class needs a type name and a reader");
    // emplace leaves an existing entry alone and reports false, so the first reader is never
    // replaced.
    if (!_readers.emplace(std::string(typeName), reader).second)
        throw std::logic_error("the save record class '" + std::string(typeName) + "' is registered twice");
}

std::unique_ptr<ISaveData> SaveDataRegistry::Read(const nlohmann::ordered_json& record) const
{
    static const std::string TYPE = "$type";
    if (!record.is_object())
        throw SaveDataError("", std::string("a record must be an object, found ") + record.type_name());
    const auto type = record.find(TYPE);
    if (type == record.end() || !type->is_string())
        throw SaveDataError("", "a record must name its class in a string \"$type\"");
    const auto& name = type->get_ref<const std::string&>();
    const auto reader = _readers.find(name);
    if (reader == _readers.end())
        throw SaveDataError("/$type", "unknown record class '" + name + "'");
    try
    {
        return reader->second(record);
    }
    catch (const SaveDataError& error)
    {
        // Readers know only the field's path; the class name is added here, where it is known.
        throw error.InRecord(name);
    }
}

SaveDataRegistry& SaveDataRegistry::Shared()
{
    // Built on the first call, so namespace-scope Registration objects can use it whatever order
    // source files are initialised in.
    static SaveDataRegistry registry;
    return registry;
}
} // namespace Data
