#pragma once

#include "Data/ISaveData.h"

#include <memory>
#include <string>
#include <string_view>

namespace Data
{
// Anything whose state is written to the save file and read back from it.
class ISavable
{
public:
    virtual ~ISavable() = default;

    // A record of the current state.
    virtual std::unique_ptr<ISaveData> Serialize() const = 0;
    // Applies a record; nullptr means there was none, and an owner treats a record of another type alike.
    virtual void Deserialize(const ISaveData* saveData) = 0;
    // Why this record cannot be applied to the current state, or empty when it can. Every record of a save is checked
    // before any is applied, so that a save refused for one record changes nothing.
    virtual std::string CheckRecord(const ISaveData* /*saveData*/) const { return {}; }
    // Whether the record is dropped when the player moves to the next level.
    virtual bool IsClearable() const = 0;
    // The savable's key in the save document: its class's full name with dots ("Data.Currency"), so there is one
    // record per savable class.
    virtual std::string_view SaveKey() const = 0;
};
} // namespace Data
