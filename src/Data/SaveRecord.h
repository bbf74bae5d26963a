#pragma once

#include "Data/ISaveData.h"
#include "Data/SaveFields.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace Data
{
// The base of every save record: the record declares its fields once, in a table, and both its writer and its
// reader follow the table.
//
//     class SaveData final : public Data::SaveRecord<SaveData>
//     {
//     public:
//         static constexpr std::string_view TYPE = "Core.Level.SeatsManager+SaveData, Core";
//         std::int32_t UnlockedSeatsCount = 0;
//         static constexpr auto Fields()
//         {
//             return std::tuple{Data::Field("UnlockedSeatsCount", &SaveData::UnlockedSeatsCount)};
//         }
//     };
//
// TYPE is the "$type" marker; a value nested in another record has none.
template <typename Derived> class SaveRecord : public ISaveData
{
public:
    std::string_view TypeName() const final
    {
        if constexpr (requires { Derived::TYPE; })
            return Derived::TYPE;
        else
            return {};
    }
    // Final: a record writes exactly what its table reads.
    void WriteJson(nlohmann::ordered_json& object) const final
    {
        WriteSaveFields(static_cast<const Derived&>(*this), object);
    }
    // Throws SaveDataError for a field of the wrong kind or out of its bounds.
    static Derived FromJson(const nlohmann::ordered_json& object) { return ReadSaveFields<Derived>(object); }
};
} // namespace Data
