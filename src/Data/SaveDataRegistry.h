#pragma once

#include "Data/ISaveData.h"
#include "Data/SaveFields.h"
#include "Data/SaveRecord.h"

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Data
{
// A record class the registry can read back: a SaveRecord with its "$type" marker, so its reader is its field table.
template <typename T>
concept SaveRecordType = std::derived_from<T, SaveRecord<T>> && HasSaveFields<T> && requires
{
    {
        T::TYPE
        } -> std::convertible_to<std::string_view>;
};

// The record classes that a save document may name, by "$type" marker: C++ has no reflection, so every class is
// added here once. A document naming a class the registry lacks cannot be restored.
class SaveDataRegistry
{
public:
    using Reader = std::unique_ptr<ISaveData> (*)(const nlohmann::ordered_json& record);

    // Throws std::logic_error when the marker is taken already or empty.
    void Add(std::string_view typeName, Reader reader);
    template <SaveRecordType T> void Add()
    {
        Add(T::TYPE,
            [](const nlohmann::ordered_json& record) -> std::unique_ptr<ISaveData>
            { return std::make_unique<T>(ReadSaveFields<T>(record)); });
    }

    bool Contains(std::string_view typeName) const { return _readers.find(typeName) != _readers.end(); }

    // Builds the record a document's record object describes; its "$type" names the class. Throws SaveDataError for
    // a missing or unknown marker and, naming the record class and the field, for fields that do not fit the class.
    std::unique_ptr<ISaveData> Read(const nlohmann::ordered_json& record) const;

    // The registry of the game: every record class adds itself from its owner's source file (see Registration).
    static SaveDataRegistry& Shared();

    // A namespace-scope object in the owner's .cpp adds the record to Shared(): the owner is linked in exactly when
    // the game uses it, and so is its record.
    template <SaveRecordType T> struct Registration
    {
        Registration() { Shared().Add<T>(); }
    };

private:
    std::map<std::string, Reader, std::less<>> _readers;
};
} // namespace Data
