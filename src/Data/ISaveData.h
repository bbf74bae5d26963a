#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace Data
{
// A save record: every owner's record is a class named SaveData nested in the owner, deriving from SaveRecord, whose
// field table gives both its writer and its reader; SaveDataRegistry finds the reader by the record's type name.
class ISaveData
{
public:
    virtual ~ISaveData() = default;

    // The record's class as the save document's "$type" marker names it ("Data.Currency+SaveData, Data"). Values
    // nested inside another record carry no marker and keep the empty default.
    virtual std::string_view TypeName() const { return {}; }
    // Adds the record's fields to an object, in declaration order, under their own names.
    virtual void WriteJson(nlohmann::ordered_json& object) const = 0;
};
} // namespace Data
